# Fails when the core's objects call the platform's trigonometry: the core has
# its own (core/exact_maths.h), and a sine and cosine of one argument that the
# compiler merges into sincos count too. Run as
#   cmake -DNM=nm -DARCHIVE=libkornbel_core.a -P no_platform_trigonometry.cmake
execute_process(COMMAND ${NM} -u ${ARCHIVE} OUTPUT_VARIABLE undefined RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR undefined STREQUAL "")
  message(FATAL_ERROR "nm -u ${ARCHIVE} failed (${status})")
endif()
string(REGEX MATCHALL "[ \t](__)?(sin|cos|tan|sincos|asin|acos|atan|atan2)(f|l)?(_finite)?\n"
       found "${undefined}")
if(found)
  list(TRANSFORM found STRIP)
  list(REMOVE_DUPLICATES found)
  list(JOIN found ", " names)
  message(FATAL_ERROR "the core calls the platform's ${names}; use core/exact_maths.h")
endif()
