# Every target of the project builds with these flags. The engine must give the
# same bits on every machine: no fused multiply-add, no fast-math, no tuning
# for the build machine's processor.
add_compile_options(
  -Wall -Wextra
  -ffp-contract=off
  -fno-fast-math
  -fvisibility=hidden
  -fvisibility-inlines-hidden
)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
