# Our own code builds with these warnings on in every build. CUBEFLIP_WERROR makes them errors:
# scripts/test turns it on, so that a new warning fails the tests, while a player's build still
# builds where another compiler version or optimisation level warns about something harmless. Qt
# and system headers are included as system headers by CMake, so their warnings never count.
option(CUBEFLIP_WERROR "Treat the compiler's warnings on our code as errors" OFF)

function(cubeflip_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast)
  if(CUBEFLIP_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
