// The file dialog's one-line entry for a path: typed characters go in at the caret, Backspace and
// Delete take one out, Left, Right, Home and End move the caret; the text is kept to a path's
// length. A small field of the dialog's own, until the class library has an entry control.
#pragma once

#include <string>

#include "rtl/Closure.h"
#include "vcl/controls/CustomControl.h"

namespace Dialogs {

/// The path entry of the file dialog: one line of text with a caret, edited by the keyboard.
class TPathField : public Controls::TCustomControl {
    ZAQ_DECLARE_CLASS(TPathField)
public:
    // A path longer than the system takes is refused as typed.
    static constexpr std::size_t MaxLength = 4096;

    explicit TPathField(Classes::TComponent* owner);

    const std::string& Text() const { return FText; }
    // Cut to MaxLength at a character's start; the caret goes to the end.
    void SetText(const std::string& value);
    std::size_t CaretPos() const { return FCaret; }

    void Dispatch(Messages::TMessage& message) override;
    Controls::TAccessibleDescription DescribeAccessible() const override;

    // Fired when the user changes the text (not when SetText does).
    System::TNotifyEvent OnChange;

protected:
    void Paint() override;
    void MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;

private:
    void Insert(char32_t character);
    void KeyDown(unsigned key);
    void Changed();
    std::size_t PreviousCharacter(std::size_t pos) const;
    std::size_t NextCharacter(std::size_t pos) const;

    std::string FText;
    std::size_t FCaret = 0;
};

}  // namespace Dialogs
