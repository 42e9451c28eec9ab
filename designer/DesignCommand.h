// `zaqdesigner design`: the visual designer's window over the loaded packages, on a display or,
// headless, written to a picture.
#pragma once

#include "CommandLine.h"
#include "PackageHost.h"
#include "Palette.h"

namespace Designer {

class TDesignCommand {
public:
    // The window's run's exit status. Loads the ZAQ package, which the window is made of, when
    // no package named brings it; raises EPackageError when it cannot be found.
    static int Run(const TCommandLine& line, TPalette& palette, TPackageHost& host);

    // The package the window's buttons come from, looked for as named packages are.
    static constexpr const char* ButtonPackage = "libZAQ.so";
};

}  // namespace Designer
