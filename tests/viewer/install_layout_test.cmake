# Installs the build into a scratch prefix and checks that the program, its
# desktop entry and its icon land where a desktop looks for them.
# Usage: cmake -DBUILD=<build dir> -DPREFIX=<scratch prefix> -P install_layout_test.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "cmake --install failed: ${status}\n${out}${err}")
endif()
foreach(file bin/kornbel share/applications/kornbel.desktop
             share/icons/hicolor/256x256/apps/kornbel.png)
  if(NOT EXISTS ${PREFIX}/${file})
    message(SEND_ERROR "not installed: ${file}\n${out}")
  endif()
endforeach()
