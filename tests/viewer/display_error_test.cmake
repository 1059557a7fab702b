# Runs the window program where no display can be opened: it must say so
# plainly and exit with status 1, never abort (status 134).
# Usage: cmake -DKORNBEL=<path to kornbel> -P display_error_test.cmake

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
