# Links a file into a program or shared object as a named resource of a given kind, found at run time
# through the class library's resource look-up (Classes::FindResource). An optional LANGUAGE <id> records
# the resource's language identifier (0x0412 Korean); without it the resource is language-neutral.
function(zaq_add_resource target kind name file)
  cmake_parse_arguments(PARSE_ARGV 4 ZAQ_RES "" "LANGUAGE" "")
  if(NOT ZAQ_RES_LANGUAGE)
    set(ZAQ_RES_LANGUAGE 0)
  endif()
  string(MAKE_C_IDENTIFIER "${kind}_${name}" id)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/res_${target}_${id}.cpp")
  get_filename_component(abs "${file}" ABSOLUTE)
  file(WRITE "${out}.in"
"// Generated: links ${file} as resource ${kind}/${name}.
#include \"rtl/Resources.h\"
__asm__(\".section .rodata\\n.balign 16\\nzaq_res_${id}_begin:\\n.incbin \\\"${abs}\\\"\\nzaq_res_${id}_end:\\n.previous\\n\");
extern \"C\" const unsigned char zaq_res_${id}_begin[];
extern \"C\" const unsigned char zaq_res_${id}_end[];
static Classes::TResourceRegistration zaq_res_${id}_reg(\"${kind}\", \"${name}\", zaq_res_${id}_begin, zaq_res_${id}_end, ${ZAQ_RES_LANGUAGE});
")
  configure_file("${out}.in" "${out}" COPYONLY)
  set_source_files_properties("${out}" PROPERTIES OBJECT_DEPENDS "${abs}")
  target_sources(${target} PRIVATE "${out}")
endfunction()
