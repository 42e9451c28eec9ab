// What a speed-button action link needs from its client besides being a control: the down state,
// the group and whether the whole group may be up.
#pragma once

namespace Controls {

/// What a speed-button action link needs of its client besides being a control: the down state, the group and
/// AllowAllUp.
class TSpeedButtonLinkClient {
public:
    virtual ~TSpeedButtonLinkClient() = default;
    virtual bool Down() const = 0;
    virtual void SetDown(bool) = 0;
    virtual int GroupIndex() const = 0;
    virtual void SetGroupIndex(int) = 0;
    virtual bool AllowAllUp() const = 0;
};

}  // namespace Controls
