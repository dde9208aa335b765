# Our own code builds with warnings on and treated as errors; Qt and system headers are included as
# system headers by CMake, so their warnings never fail our build.
function(cubeflip_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Werror)
endfunction()
