# Generates each Wayland protocol's client header and interface tables with wayland-scanner at
# build time and adds them to `target`. The tables are private to the program (the client library
# is opened at run time and does not provide them to a program that does not link it).
function(zaq_wayland_protocols target)
  set(out ${CMAKE_BINARY_DIR}/generated/wayland)
  file(MAKE_DIRECTORY ${out})
  foreach(xml ${ARGN})
    get_filename_component(name ${xml} NAME_WE)
    set(header ${out}/${name}-client-protocol.h)
    set(code ${out}/${name}-protocol.c)
    add_custom_command(OUTPUT ${header} ${code}
      COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${header}
      COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${code}
      DEPENDS ${xml} VERBATIM)
    target_sources(${target} PRIVATE ${header} ${code})
  endforeach()
  target_include_directories(${target} PRIVATE ${out})
endfunction()

# The same for a compositor of the tests': each protocol's server header and interface tables.
function(zaq_wayland_server_protocols target)
  set(out ${CMAKE_BINARY_DIR}/generated/wayland-server)
  file(MAKE_DIRECTORY ${out})
  foreach(xml ${ARGN})
    get_filename_component(name ${xml} NAME_WE)
    set(header ${out}/${name}-server-protocol.h)
    set(code ${out}/${name}-protocol.c)
    add_custom_command(OUTPUT ${header} ${code}
      COMMAND ${WAYLAND_SCANNER} server-header ${xml} ${header}
      COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${code}
      DEPENDS ${xml} VERBATIM)
    target_sources(${target} PRIVATE ${header} ${code})
  endforeach()
  target_include_directories(${target} PRIVATE ${out})
endfunction()
