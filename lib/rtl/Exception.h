// The class library's exceptions. A message always says what went wrong and where.
#pragma once

#include <stdexcept>
#include <string>

namespace Sysutils {

/// The base of the class library's exceptions; its message says what went wrong and where.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message), FMessage(message) {}
    const char* what() const noexcept override { return FMessage.c_str(); }
    std::string Message() const { return FMessage; }
    // Lets a caller that knows more (which component, which property) say so, keeping the class.
    void SetMessage(const std::string& message) { FMessage = message; }

private:
    std::string FMessage;
};

#define ZAQ_EXCEPTION(Name, Base)                                          \
    class Name : public Base {                                             \
    public:                                                                \
        explicit Name(const std::string& message) : Base(message) {}       \
    }

/// An operation the object's present state does not allow (a canvas asked of a button that has none).
ZAQ_EXCEPTION(EInvalidOperation, Exception);
/// A value that cannot be converted or a name that is not allowed.
ZAQ_EXCEPTION(EConvertError, Exception);
/// The base of the errors of streams and form files.
ZAQ_EXCEPTION(EStreamError, Exception);
/// A form file or stream that cannot be read: the message names the object, the property and the line or
/// offset.
ZAQ_EXCEPTION(EReadError, EStreamError);
/// A file or stream that cannot be written.
ZAQ_EXCEPTION(EWriteError, EStreamError);
/// A file that cannot be opened or created; the message names it.
ZAQ_EXCEPTION(EFOpenError, EStreamError);
/// A linked-in resource that is not there; the message names it.
ZAQ_EXCEPTION(EResNotFound, Exception);
/// A class a form file names that no linked unit or loaded package registers.
ZAQ_EXCEPTION(EClassNotFound, EReadError);
/// A picture file or payload that is broken, of an unknown kind, or larger than the pixel budget.
ZAQ_EXCEPTION(EInvalidGraphic, Exception);
/// An operation a picture kind does not support.
ZAQ_EXCEPTION(EInvalidGraphicOperation, Exception);
/// A window, back buffer or other resource that cannot be had.
ZAQ_EXCEPTION(EOutOfResources, Exception);
/// The memory asked for was refused (std::bad_alloc where it is raised), with what was being read.
ZAQ_EXCEPTION(EOutOfMemory, EOutOfResources);
/// A package that cannot be loaded, initialised or unloaded.
ZAQ_EXCEPTION(EPackageError, Exception);
/// An index out of a list's range.
ZAQ_EXCEPTION(EListError, Exception);
/// An index out of a bit array's range.
ZAQ_EXCEPTION(EBitsError, Exception);
/// A component name that is taken, not allowed, or not found.
ZAQ_EXCEPTION(EComponentError, Exception);

}  // namespace Sysutils
