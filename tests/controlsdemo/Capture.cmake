# Runs the controls demo headless with --capture=DIR as a user would and checks that it exits 0 and
# leaves a PNG contact sheet behind (in a build that verifies compositions a bad frame aborts it);
# and that a capture it cannot write fails with status 1.
file(REMOVE ${DIR}/ZAQControlsDemo.png)
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${PROGRAM} --screen=headless --capture=${DIR} RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ZAQControlsDemo exited with ${status}\n${out}${err}")
endif()
if(NOT EXISTS ${DIR}/ZAQControlsDemo.png)
  message(FATAL_ERROR "ZAQControlsDemo wrote no ${DIR}/ZAQControlsDemo.png\n${out}${err}")
endif()
# The PNG signature, then the header's width and height: four shots of a 640 x 440 window, two of
# them at scale 2, are wider than 3 * 640 and taller than 3 * 440.
file(READ ${DIR}/ZAQControlsDemo.png header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "ZAQControlsDemo.png is no PNG: ${header}")
endif()
string(SUBSTRING "${header}" 32 8 width_hex)
string(SUBSTRING "${header}" 40 8 height_hex)
math(EXPR width "0x${width_hex}")
math(EXPR height "0x${height_hex}")
if(width LESS 1920 OR height LESS 1320)
  message(FATAL_ERROR "ZAQControlsDemo.png is ${width} x ${height}, too small for four shots")
endif()
if(NOT "${err}" STREQUAL "")
  message(FATAL_ERROR "ZAQControlsDemo wrote to standard error:\n${err}")
endif()
# Into a folder that cannot be made, it says why and exits 1.
execute_process(COMMAND ${PROGRAM} --screen=headless --capture=${DIR}/missing/folder RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err MATCHES "^ZAQControlsDemo: EFOpenError: Cannot create file \"[^\"]*/missing/folder/ZAQControlsDemo.png\"")
  message(FATAL_ERROR "a capture into a missing folder exited with ${status}, saying:\n${err}")
endif()
if(EXISTS ${DIR}/missing)
  message(FATAL_ERROR "a failed capture made ${DIR}/missing")
endif()
