// The class library's exceptions. A message always says what went wrong and where.
#pragma once

#include <stdexcept>
#include <string>

namespace Sysutils {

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

ZAQ_EXCEPTION(EInvalidOperation, Exception);
ZAQ_EXCEPTION(EConvertError, Exception);
ZAQ_EXCEPTION(EStreamError, Exception);
ZAQ_EXCEPTION(EReadError, EStreamError);
ZAQ_EXCEPTION(EWriteError, EStreamError);
ZAQ_EXCEPTION(EFOpenError, EStreamError);
ZAQ_EXCEPTION(EResNotFound, Exception);
ZAQ_EXCEPTION(EClassNotFound, EReadError);
ZAQ_EXCEPTION(EInvalidGraphic, Exception);
ZAQ_EXCEPTION(EInvalidGraphicOperation, Exception);
ZAQ_EXCEPTION(EOutOfResources, Exception);
// The memory asked for was refused (std::bad_alloc where it is raised), with what was being read.
ZAQ_EXCEPTION(EOutOfMemory, EOutOfResources);
ZAQ_EXCEPTION(EPackageError, Exception);
ZAQ_EXCEPTION(EListError, Exception);
ZAQ_EXCEPTION(EBitsError, Exception);
ZAQ_EXCEPTION(EComponentError, Exception);

}  // namespace Sysutils
