#!/usr/bin/env bash
# Generates the API reference of the public headers into BUILD/docs/html (make docs).
#   scripts/make-docs.sh [BUILD] [--xml] [--strict]
# --xml also writes BUILD/docs/xml, which the reference's test reads; --strict fails on any warning.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
extra=()
for option in "$@"; do
  case "$option" in
    --xml) extra+=("GENERATE_XML = YES") ;;
    --strict) extra+=("WARN_AS_ERROR = FAIL_ON_WARNINGS") ;;
    *) echo "make-docs.sh: unknown option $option" >&2; exit 2 ;;
  esac
done
command -v doxygen >/dev/null || { echo "make-docs.sh: doxygen is not installed (scripts/install-deps.sh)" >&2; exit 1; }
# What the reference shows is what the SDK installs: the public headers of cmake/PublicHeaders.cmake
# (the class library's are listed by their path under lib/).
inputs=$(sed -n -e 's|^  \(component/[^ ]*\.h\)$|\1|p' -e 's|^  \(rtl/[^ ]*\.h\)$|lib/\1|p' \
  -e 's|^  \(vcl/[^ ]*\.h\)$|lib/\1|p' cmake/PublicHeaders.cmake | tr '\n' ' ')
[ -n "$inputs" ] || { echo "make-docs.sh: no public headers found in cmake/PublicHeaders.cmake" >&2; exit 1; }
mkdir -p "$build/docs"
{
  cat docs/api/Doxyfile
  # The guide is the reference's front page.
  echo "INPUT = docs/getting-started.md $inputs"
  echo "USE_MDFILE_AS_MAINPAGE = docs/getting-started.md"
  echo "OUTPUT_DIRECTORY = $build/docs"
  for line in "${extra[@]}"; do echo "$line"; done
} | doxygen -
echo "The API reference: $build/docs/html/index.html"
