# The fastest linker the machine has: mold, else lld, else the toolchain's default.
# scripts/setup.sh installs mold; linking the shared libraries and some forty test
# programs is a large part of a cold build with the default linker.
include(CheckLinkerFlag)

set(VELLUMAR_LINKER "auto" CACHE STRING "Linker: auto (mold, lld, default), mold, lld or default")
set_property(CACHE VELLUMAR_LINKER PROPERTY STRINGS auto mold lld default)

set(vellumar_linker_candidates)
if(VELLUMAR_LINKER STREQUAL "auto")
  set(vellumar_linker_candidates mold lld)
elseif(NOT VELLUMAR_LINKER STREQUAL "default")
  set(vellumar_linker_candidates ${VELLUMAR_LINKER})
endif()

foreach(linker IN LISTS vellumar_linker_candidates)
  string(TOUPPER ${linker} linker_upper)
  check_linker_flag(CXX "-fuse-ld=${linker}" VELLUMAR_HAVE_LINKER_${linker_upper})
  if(VELLUMAR_HAVE_LINKER_${linker_upper})
    add_link_options(-fuse-ld=${linker})
    message(STATUS "Linking with ${linker}")
    # Start-up code and cold paths in sections of their own, as the default linker keeps
    # them: merged into one text, the static initialisers and cold paths of every batch
    # lay spread over the whole program, and the pages mapped around each one counted in
    # the app's resident memory (2 MB at John 3).
    add_link_options(-Wl,-z,keep-text-section-prefix)
    break()
  endif()
endforeach()
