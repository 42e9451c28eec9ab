// What a modal form answers when it closes: the button its user chose. The values are the
// conventional ones of the dialog boxes such class libraries build on (1 for OK, 2 for Cancel ...),
// so form files that store a button's ModalResult as a number read as they were written.
#pragma once

namespace Controls {

using TModalResult = int;

constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                       mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11;

}  // namespace Controls
