// The class library's exceptions. A message always says what went wrong and where.
#pragma once

#include <stdexcept>
#include <string>

namespace Sysutils {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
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
ZAQ_EXCEPTION(EPackageError, Exception);
ZAQ_EXCEPTION(EListError, Exception);
ZAQ_EXCEPTION(EBitsError, Exception);
ZAQ_EXCEPTION(EComponentError, Exception);

}  // namespace Sysutils
