// Runs calls into C image libraries whose error handlers longjmp, so that the C++ side can turn the
// failure into an exception after the C call has returned instead of throwing through C frames.
#pragma once

#include <csetjmp>

namespace Graphics {

// Calls body(); returns false when the library's error handler jumped back to `jump`. The body must
// only call C functions and keep no objects with destructors, because longjmp skips them.
template <class TBody>
bool RunGuarded(std::jmp_buf& jump, TBody& body) {
    if (setjmp(jump) != 0) return false;
    body();
    return true;
}

}  // namespace Graphics
