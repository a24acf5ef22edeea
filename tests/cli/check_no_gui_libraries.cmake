# Fails when the program named by PROGRAM loads a graphics library (Qt, X11, xcb, OpenGL,
# Wayland, font libraries), directly or through another library: ldd lists them all.
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE libraries ERROR_VARIABLE problem
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} failed: ${problem}")
endif()
if(NOT libraries MATCHES "libc\\.so")
  message(FATAL_ERROR "ldd ${PROGRAM} lists no C library:\n${libraries}")
endif()
string(REGEX MATCHALL "lib(Qt[0-9A-Za-z]*|X11|xcb[-a-z]*|GL[A-Za-z]*|EGL|OpenGL|wayland-[a-z]*|fontconfig|freetype|harfbuzz|png[0-9]*)\\.so[.0-9]*"
       gui "${libraries}")
if(gui)
  message(FATAL_ERROR "${PROGRAM} loads graphics libraries: ${gui}")
endif()
message(STATUS "${PROGRAM} loads no graphics library")
