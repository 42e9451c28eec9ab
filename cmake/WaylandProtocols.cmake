# Generates each Wayland protocol's header and interface tables with wayland-scanner at build time
# and adds them to `target`: `side` is client or server. The tables are private to the program (the
# client library is opened at run time and does not provide them to a program that does not link it).
function(zaq_wayland_side_protocols target side)
  set(out ${CMAKE_BINARY_DIR}/generated/wayland-${side})
  file(MAKE_DIRECTORY ${out})
  foreach(xml ${ARGN})
    get_filename_component(name ${xml} NAME_WE)
    set(header ${out}/${name}-${side}-protocol.h)
    set(code ${out}/${name}-protocol.c)
    add_custom_command(OUTPUT ${header} ${code}
      COMMAND ${WAYLAND_SCANNER} ${side}-header ${xml} ${header}
      COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${code}
      DEPENDS ${xml} VERBATIM)
    target_sources(${target} PRIVATE ${header} ${code})
  endforeach()
  target_include_directories(${target} PRIVATE ${out})
endfunction()

# The program's own window: each protocol's client side.
function(zaq_wayland_protocols target)
  zaq_wayland_side_protocols(${target} client ${ARGN})
endfunction()

# A compositor of the tests': each protocol's server side.
function(zaq_wayland_server_protocols target)
  zaq_wayland_side_protocols(${target} server ${ARGN})
endfunction()
