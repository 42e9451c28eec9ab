#!/usr/bin/env bash
# The SDK as an application developer gets it: installed into a temporary prefix, every example
# configured and built from outside the tree (through find_package and through pkg-config), run
# headless over an event script that clicks (what it prints and a snapshot's pixels checked), two of
# them read by a screen reader's client under Xvfb, and the Debian package checked by lintian,
# unpacked, and an example built against its contents. Usage: consumer_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
here=$source/tests/sdk
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'echo "FAIL: stopped at line $LINENO: $BASH_COMMAND" >&2' ERR
failures=0

ok() { echo "ok: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# expect NAME WANTED ACTUAL
expect() { if [ "$2" = "$3" ]; then ok "$1"; else fail "$1"; diff <(echo "$2") <(echo "$3") | sed 's/^/    /' || true; fi; }

# The colours at the points asked, "X,Y RRGGBB" a line.
pixels() { python3 "$here/png_pixels.py" "$@"; }

# Runs an example headless over an event script; prints what it printed.
run_headless() {
  local program=$1 events=$2
  "$program" --screen=headless --events="$events"
}

install_prefix() {
  prefix=$work/prefix
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
  local missing=""
  for f in include/zaq/ZAQButton.h include/zaq/vcl/forms/Application.h lib/libZAQ.so lib/libZAQ.so.1 \
           lib/librtl70.so.1 lib/libvcl70.so.1 lib/libzaqbutton.a lib/libzaqclasslib.a lib/zaq/libzaqaccessibility.so \
           bin/zaqdesigner bin/formconv share/man/man1/zaqdesigner.1.gz lib/cmake/ZAQ/ZAQConfig.cmake \
           lib/pkgconfig/zaq.pc lib/pkgconfig/zaq-static.pc; do
    [ -e "$prefix/$f" ] || missing+=" $f"
  done
  expect "the install lays out headers, libraries, programs and package files" "" "$missing"
  expect "the shared libraries carry soname 1" "librtl70.so.1 libvcl70.so.1 libZAQ.so.1" \
    "$(for l in rtl70 vcl70 ZAQ; do readelf -d "$prefix/lib/lib$l.so" | sed -n 's/.*SONAME.*\[\(.*\)\]/\1/p'; done | xargs)"
  expect "the installed zaqdesigner loads the installed package" "ZAQ TZAQButton" \
    "$("$prefix/bin/zaqdesigner" palette "$prefix/lib/libZAQ.so" 2>&1 | grep -v 'class library$' | cut -f1,2 | tr '\t' ' ')"
  expect "the installed zaqdesigner finds the installed package by its bare name" "ZAQ TZAQButton" \
    "$(cd / && "$prefix/bin/zaqdesigner" palette libZAQ.so 2>&1 | grep -v 'class library$' | cut -f1,2 | tr '\t' ' ')"
  expect "no implementation header is installed" "" \
    "$(ls "$prefix/include/zaq/vcl/forms" | grep -E '^(EventScriptRunner|CaptionPreparation|StandardClasses)\.h$' || true)"
}

# Every header the installed ones include is installed; together they compile with Xlib's
# macros defined before them and with Xlib included after them, warnings as errors.
check_headers() {
  local inc=$prefix/include/zaq unresolved=""
  while IFS= read -r header; do
    while IFS= read -r name; do
      [ -e "$inc/$name" ] || [ -e "$(dirname "$header")/$name" ] || unresolved+=" $header:$name"
    done < <(sed -n 's/^#include "\(.*\)"/\1/p' "$header")
  done < <(find "$inc" -name '*.h')
  expect "every installed header includes only installed headers" "" "$unresolved"
  local all
  all=$(cd "$inc" && find . -name '*.h' | sed 's|^\./||' | sort | sed 's/.*/#include "&"/')
  { echo '#include <X11/Xlib.h>'; echo '#include <X11/Xutil.h>'; echo "$all"; } >"$work/xlib_first.cpp"
  { echo "$all"; echo '#include <X11/Xlib.h>'; echo '#include <X11/Xutil.h>'
    echo 'int main() { Forms::TApplication* app = Forms::Application; Display* display = nullptr; return app && display; }'
  } >"$work/xlib_after.cpp"
  for tu in xlib_first xlib_after; do
    if g++ -std=c++20 -Wall -Wextra -Werror -fsyntax-only -I"$inc" "$work/$tu.cpp" 2>"$work/$tu.log"; then
      ok "the public headers compile with <X11/Xlib.h> ${tu#xlib_}"
    else
      fail "the public headers with <X11/Xlib.h> ${tu#xlib_}"; head -20 "$work/$tu.log"
    fi
  done
}

# cmake_example NAME PREFIX: configures and builds examples/NAME against the SDK at PREFIX.
cmake_example() {
  local name=$1 at=$2 out=$work/build-$1-$(basename "$2")
  if cmake -S "$source/examples/$name" -B "$out" -DCMAKE_PREFIX_PATH="$at" -DCMAKE_BUILD_TYPE=Release >"$out.log" 2>&1 &&
     cmake --build "$out" -j 2 >>"$out.log" 2>&1; then
    ok "$name builds through find_package(ZAQ) from $(basename "$at")"
  else
    fail "$name through find_package(ZAQ) from $(basename "$at")"; tail -30 "$out.log"
  fi
}

check_buttons_in_code() {
  local program=$1 how=$2
  expect "buttons-in-code ($how) prints each click, toggle and key press" "$(printf '%s\n' "OK clicked" \
    "Centre is down" "Right is down" "OK clicked" "OK clicked" "icon clicked")" \
    "$(run_headless "$program" "$here/buttons-in-code.events" 2>&1)"
  # The snapshot: OK and Centre up (the BMP), Right down (the PNG's white), Off switched off (the GIF's
  # grey), the icon; outside the buttons, the form's colour.
  expect "buttons-in-code ($how) shows the BMP, PNG, GIF and icon pictures" \
    "$(printf '%s\n' "30,20 C9EAC5" "100,80 AEDDA8" "170,80 FFFFFF" "110,20 A0A0A0" "285,30 3CB43C" "5,5 D4D0C8")" \
    "$(pixels "$work/buttons-in-code.png" 30,20 100,80 170,80 110,20 285,30 5,5)"
}

examples_from_prefix() {
  cmake_example buttons-in-code "$prefix"
  (cd "$work" && check_buttons_in_code "$work/build-buttons-in-code-prefix/buttons-in-code" "ZAQ::ZAQStatic")

  # The same program through pkg-config's zaq-static and one compiler line.
  local ex=$source/examples/buttons-in-code
  if g++ -o "$work/buttons-in-code-pc" -DPICTURE_FOLDER="\"$ex/pictures\"" "$ex/main.cpp" "$ex/ButtonsForm.cpp" \
       $(PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --cflags --libs zaq-static) 2>"$work/pc.log"; then
    ok "buttons-in-code builds through pkg-config zaq-static"
    (cd "$work" && check_buttons_in_code "$work/buttons-in-code-pc" "zaq-static")
  else
    fail "buttons-in-code through pkg-config zaq-static"; tail -20 "$work/pc.log"
  fi

  cmake_example designed-form "$prefix"
  check_designed_form "$work/build-designed-form-prefix/designed-form"

  cp -r "$source/examples/runtime-packages" "$work/runtime-packages"
  if PKG_CONFIG_PATH=$prefix/lib/pkgconfig make -s -C "$work/runtime-packages" >"$work/make.log" 2>&1; then
    ok "runtime-packages builds with its Makefile through pkg-config zaq"
  else
    fail "runtime-packages with its Makefile"; tail -20 "$work/make.log"
  fi
  check_runtime_packages "$work/runtime-packages/runtime-packages" "pkg-config zaq"

  # The same sources through find_package and ZAQ::ZAQ.
  if cmake -S "$here/shared-cmake" -B "$work/shared-cmake" -DCMAKE_PREFIX_PATH="$prefix" >"$work/shared.log" 2>&1 &&
     cmake --build "$work/shared-cmake" >>"$work/shared.log" 2>&1; then
    ok "runtime-packages builds through find_package(ZAQ) and ZAQ::ZAQ"
    check_runtime_packages "$work/shared-cmake/runtime-packages" "ZAQ::ZAQ"
  else
    fail "runtime-packages through ZAQ::ZAQ"; tail -20 "$work/shared.log"
  fi

  # A button named only by a form file is known to the static program.
  if cmake -S "$here/form-only" -B "$work/form-only" -DCMAKE_PREFIX_PATH="$prefix" >"$work/form-only.log" 2>&1 &&
     cmake --build "$work/form-only" >>"$work/form-only.log" 2>&1; then
    expect "a class named only by a linked form file is registered" "TZAQButton" \
      "$("$work/form-only/form-only" --screen=headless 2>&1)"
  else
    fail "form-only builds"; tail -20 "$work/form-only.log"
  fi

  # A broken form file stops the build, naming the file and the line.
  cmake -S "$here/broken-form" -B "$work/broken-form" -DCMAKE_PREFIX_PATH="$prefix" >"$work/broken.log" 2>&1
  if cmake --build "$work/broken-form" >>"$work/broken.log" 2>&1; then
    fail "a broken form file fails the build"
  else
    expect "a broken form file fails the build, naming it and its line" "1" \
      "$(grep -c 'formconv: .*Broken.dfm: Error reading MainForm.Caption: unterminated string (line 3)' "$work/broken.log")"
  fi
}

check_runtime_packages() {
  local program=$1 how=$2
  expect "runtime-packages ($how) links the package and its run-time libraries from the prefix" \
    "$prefix/lib/libZAQ.so.1 $prefix/lib/libvcl70.so.1 $prefix/lib/librtl70.so.1" \
    "$(ldd "$program" | awk '/libZAQ|libvcl70|librtl70/ {print $3}' | xargs realpath -s | xargs)"
  expect "runtime-packages ($how) prints its clicks" \
    "$(printf '%s\n' "Ping clicked" "Sound clicked, down" "Sound clicked, up")" \
    "$(cd "$work" && run_headless "$program" "$here/runtime-packages.events" 2>&1)"
  expect "runtime-packages ($how) shows Ping's over picture and Sound up" \
    "$(printf '%s\n' "30,30 E4F6B8" "118,30 AEDDA8")" "$(pixels "$work/runtime-packages.png" 30,30 118,30)"
}

check_designed_form() {
  expect "designed-form binds its handlers by name and closes from Quit" \
    "$(printf '%s\n' "Hello from HelloButton" "Hello from HelloButton" "Quit")" \
    "$(cd "$work" && run_headless "$1" "$here/designed-form.events" 2>&1)"
  expect "designed-form shows its linked pictures, Hello under the pointer" "$(printf '%s\n' "30,40 689A64" "140,40 7FCA77")" \
    "$(pixels "$work/designed-form.png" 30,40 140,40)"
}

screen_reader() {
  local result
  for example in "$work/build-buttons-in-code-prefix/buttons-in-code|Buttons in code|OK|OK clicked" \
                 "$work/runtime-packages/runtime-packages|Run-time packages|Ping|Ping clicked"; do
    IFS='|' read -r program caption button line <<<"$example"
    if result=$(bash "$source/scripts/with-xvfb.sh" bash "$source/scripts/with-accessibility-bus.sh" \
                /usr/bin/python3 "$here/example_reader.py" "$program" "$caption" "$button" "$line" 2>&1); then
      ok "${result#ok: } (bridge from the prefix)"
    else
      fail "$result"
    fi
  done
}

debian_package() {
  if ! cpack --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1; then
    fail "cpack makes the .deb"; tail -20 "$work/cpack.log"; return
  fi
  local deb
  deb=$(ls "$work"/deb/zaq-sdk_*.deb)
  ok "cpack makes $(basename "$deb")"
  expect "lintian reports no error" "" "$(lintian --no-tag-display-limit "$deb" 2>/dev/null | grep '^E:' || true)"
  expect "its dependencies are declared" "yes" \
    "$(dpkg-deb -f "$deb" Depends | grep -q 'libjpeg62-turbo' && dpkg-deb -f "$deb" Depends | grep -q libatk && echo yes)"
  dpkg-deb -x "$deb" "$work/root"
  cmake_example designed-form "$work/root/usr"
  check_designed_form "$work/build-designed-form-usr/designed-form"
}

install_prefix
check_headers
examples_from_prefix
screen_reader
debian_package
echo "$failures failed"
[ "$failures" -eq 0 ]
