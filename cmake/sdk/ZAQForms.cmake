# zaq_add_form(TARGET FORM.dfm [CLASS TFormClass]): links a form file into a program as the demo's is
# linked: converted to the binary syntax at build time (so a broken form fails the build, naming its
# line) and found at run time as the DFM resource of its root class, which the form's constructor
# reads. The class is taken from the form's first line unless given.
include("${CMAKE_CURRENT_LIST_DIR}/Resources.cmake")

function(zaq_add_form target file)
  cmake_parse_arguments(PARSE_ARGV 2 ZAQ_FORM "" "CLASS" "")
  if(ZAQ_FORM_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "zaq_add_form: unknown arguments ${ZAQ_FORM_UNPARSED_ARGUMENTS}")
  endif()
  get_filename_component(source "${file}" ABSOLUTE)
  if(NOT EXISTS "${source}")
    message(FATAL_ERROR "zaq_add_form: ${file} does not exist")
  endif()
  set(class "${ZAQ_FORM_CLASS}")
  if(NOT class)
    file(STRINGS "${source}" first LIMIT_COUNT 1)
    if(NOT first MATCHES "^[ \t]*(object|inherited)[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*:[ \t]*([A-Za-z_][A-Za-z0-9_]*)")
      message(FATAL_ERROR "zaq_add_form: ${file} does not start with 'object Name: TClass'; "
                          "name its class with CLASS")
    endif()
    set(class "${CMAKE_MATCH_2}")
  endif()
  string(TOUPPER "${class}" resource)
  get_filename_component(stem "${file}" NAME)
  set(binary "${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}.bin")
  add_custom_command(OUTPUT "${binary}"
    COMMAND "${ZAQ_FORMCONV_EXECUTABLE}" tobinary "${source}" "${binary}"
    DEPENDS "${source}"
    COMMENT "Converting the form ${stem} to binary")
  target_sources(${target} PRIVATE "${binary}")
  zaq_add_resource(${target} DFM ${resource} "${binary}")
endfunction()
