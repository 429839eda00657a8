# The code a start on the reader runs, laid out together in the app. A start touches some
# four thousand functions spread over the whole program, and the kernel maps the pages
# around each one it reaches: 12 MB of the app's resident memory at John 3 went to pages of
# code around the 2 MB a start runs. A Release build therefore compiles each function into a
# section of its own and links the app with lld in the order of cmake/startup_symbols.txt,
# which scripts/startup-order.py writes from a start under callgrind; a function the list
# does not name (new, renamed) stays where it was, only further out. Without lld (or with
# VELLUMAR_STARTUP_ORDER=OFF) the app links as every other program does.
include(CheckLinkerFlag)

option(VELLUMAR_STARTUP_ORDER "Release: lay out the app's start-up code together (needs lld)" ON)
set(VELLUMAR_STARTUP_SYMBOLS "${CMAKE_SOURCE_DIR}/cmake/startup_symbols.txt")
set(VELLUMAR_STARTUP_ORDER_LINK)
if(VELLUMAR_STARTUP_ORDER AND CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT VELLUMAR_SANITIZE
   AND EXISTS "${VELLUMAR_STARTUP_SYMBOLS}")
  check_linker_flag(CXX "-fuse-ld=lld" VELLUMAR_HAVE_STARTUP_ORDER_LLD)
  if(VELLUMAR_HAVE_STARTUP_ORDER_LLD)
    add_compile_options(-ffunction-sections)
    # With a section a function, the linker can also leave out the functions no program
    # calls: the local backend links the core library statically in the package and keeps
    # only what it reaches.
    add_link_options(-Wl,--gc-sections)
    set(VELLUMAR_STARTUP_ORDER_LINK -fuse-ld=lld "-Wl,--symbol-ordering-file=${VELLUMAR_STARTUP_SYMBOLS}"
                                    -Wl,--no-warn-symbol-ordering)
    message(STATUS "Laying out the app's start-up code in the order of ${VELLUMAR_STARTUP_SYMBOLS}")
  else()
    message(STATUS "No lld: the app's start-up code keeps the compiler's layout")
  endif()
endif()

# Links `target` (the app) in the start-up order of a Release build.
function(vellumar_startup_order target)
  if(VELLUMAR_STARTUP_ORDER_LINK)
    target_link_options(${target} PRIVATE ${VELLUMAR_STARTUP_ORDER_LINK})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${VELLUMAR_STARTUP_SYMBOLS}")
  endif()
endfunction()
