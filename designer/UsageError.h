// A command line the designer cannot make sense of: the program says what is wrong, points at the
// command's help and exits with 2, as command-line tools do for usage errors.
#pragma once

#include "rtl/Exception.h"

namespace Designer {

ZAQ_EXCEPTION(EUsageError, Sysutils::Exception);

}  // namespace Designer
