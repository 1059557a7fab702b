# Runs the window program where no display can be opened, or where the
# toolkit's platform plugin cannot be loaded: it must say which plainly and
# exit with status 1, never abort (status 134).
# Usage: cmake -DKORNBEL=<path to kornbel> -DOFFSCREEN_PLUGIN=<path to Qt's
#        offscreen platform plugin> -DWORK=<scratch directory>
#        -P display_error_test.cmake

# Starts the program with only `setting` of the display variables set.
function(expect_plain_failure name setting message)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env
      --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM ${setting}
      ${KORNBEL}
    RESULT_VARIABLE status
    ERROR_VARIABLE err
    TIMEOUT 60)
  if(NOT status STREQUAL "1")
    message(SEND_ERROR "${name}: status '${status}', expected 1\n${err}")
  elseif(NOT err MATCHES "${message}")
    message(SEND_ERROR "${name}: expected \"${message}\" on stderr\n${err}")
  endif()
endfunction()

expect_plain_failure("unreachable display" DISPLAY=:4242 "no display could be opened")
expect_plain_failure("xcb without a display" QT_QPA_PLATFORM=xcb "no display could be opened")
expect_plain_failure("no display named" "" "no display found")

# A platform plugin that is not there, and one that is there but needs a
# library that is missing (a copy of the offscreen plugin that asks for
# libQt6Gux instead of libQt6Gui).
expect_plain_failure("unknown platform" QT_QPA_PLATFORM=nosuchplatform
                     "platform plugin could not be loaded")
file(MAKE_DIRECTORY ${WORK}/platforms)
execute_process(
  COMMAND perl -0777 -pe "s/libQt6Gui\\.so\\.6/libQt6Gux.so.6/g" ${OFFSCREEN_PLUGIN}
  OUTPUT_FILE ${WORK}/platforms/libqoffscreen.so
  RESULT_VARIABLE copied)
if(NOT copied STREQUAL "0")
  message(FATAL_ERROR "cannot make the broken plugin: ${copied}")
endif()
expect_plain_failure("plugin missing a library"
                     "QT_QPA_PLATFORM=offscreen;QT_PLUGIN_PATH=${WORK}"
                     "platform plugin could not be loaded")
