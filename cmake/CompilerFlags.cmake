# Every target of the project builds with these flags. The engine's own
# floating-point options are its usage requirements (engine/CMakeLists.txt);
# nothing is tuned for the build machine's processor.
add_compile_options(
  -Wall -Wextra
  -fvisibility=hidden
  -fvisibility-inlines-hidden
)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
