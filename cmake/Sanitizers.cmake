# CUBEFLIP_SANITIZE builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs every test so that the first report aborts it.
option(CUBEFLIP_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(CUBEFLIP_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # Mesa unloads its GL driver at exit, before LeakSanitizer looks: the blocks the driver still
  # holds would then look leaked, with no module left to name them by. Preloading the driver keeps
  # it, and them, in place. It is not instrumented, hence the link-order check is off.
  find_file(CUBEFLIP_GL_DRIVER swrast_dri.so
            PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib/dri REQUIRED NO_DEFAULT_PATH)
  set(CUBEFLIP_SANITIZER_ENVIRONMENT
      "ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:verify_asan_link_order=0"
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp:print_suppressions=0"
      "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
      "LD_PRELOAD=${CUBEFLIP_GL_DRIVER}")
endif()
