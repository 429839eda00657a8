# Shared helpers for targets: warnings, precompiled headers, autogen tracking.

# Headers nearly every file pays for. Only system headers: a project header here would
# rebuild everything whenever it changed. The core set never names a QtGui or QtWidgets
# header, so vellumar_core keeps its rule of not depending on them.
set(VELLUMAR_PCH_CORE_HEADERS
  <algorithm>
  <chrono>
  <cmath>
  <functional>
  <map>
  <memory>
  <optional>
  <string>
  <vector>
  <QByteArray>
  <QDir>
  <QFile>
  <QFileInfo>
  <QHash>
  <QList>
  <QMap>
  <QObject>
  <QPointer>
  <QRegularExpression>
  <QSet>
  <QString>
  <QStringList>
  <QUrl>
  <QCoroTask>
  <nlohmann/json.hpp>
)
set(VELLUMAR_PCH_UI_HEADERS
  ${VELLUMAR_PCH_CORE_HEADERS}
  <QColor>
  <QEvent>
  <QFont>
  <QFontMetricsF>
  <QHBoxLayout>
  <QImage>
  <QKeyEvent>
  <QLabel>
  <QMouseEvent>
  <QPainter>
  <QPainterPath>
  <QPointF>
  <QRectF>
  <QVBoxLayout>
  <QWidget>
)
set(VELLUMAR_PCH_TEST_HEADERS
  ${VELLUMAR_PCH_UI_HEADERS}
  <QSignalSpy>
  <QTest>
  <gmock/gmock.h>
  <gtest/gtest.h>
)

function(vellumar_target_defaults target)
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_FROM_BYTEARRAY
  )
  # Batches are made once the folder has added all of the target's sources.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL vellumar_unity_groups [[${target}]])")
endfunction()

# Unity batches follow the source folders: a folder's files compile together, at most
# VELLUMAR_UNITY_BATCH_SIZE to a batch (or the target's own VELLUMAR_UNITY_BATCH_SIZE), and a folder of fewer files than that joins its
# parent folder's batches. A file added or removed so changes the batches of its own
# folder only; with batches by list position every batch after it would change, and an
# incremental build would compile most of the target again.
#
# The batch files are written here rather than by CMake's own unity build, because they
# include their sources by paths relative to the batch file: CMake's name every source by
# its absolute path, so two clones of the project never shared a compiler-cache entry.
# A batched source stays in the target as a header (the editor and the Qt code generator
# still see it) and is compiled only through its batch.
function(vellumar_unity_groups target)
  if(NOT VELLUMAR_UNITY_BUILD)
    return()
  endif()
  # A target may ask for batches of its own size (the test programs take larger ones).
  get_target_property(size ${target} VELLUMAR_UNITY_BATCH_SIZE)
  if(NOT size)
    set(size ${VELLUMAR_UNITY_BATCH_SIZE})
  endif()
  get_target_property(sources ${target} SOURCES)
  if(NOT sources)
    return()
  endif()
  set(files)
  set(keys)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    file(RELATIVE_PATH relative "${CMAKE_CURRENT_SOURCE_DIR}" "${path}")
    # Generated files, files outside the target's folder and files that include their own
    # moc output (the Qt code generator does not read a source kept as a header) are
    # compiled on their own.
    if(relative MATCHES "^\\.\\./" OR path MATCHES "^${CMAKE_BINARY_DIR}/")
      continue()
    endif()
    get_source_file_property(taken "${path}" VELLUMAR_UNITY_TARGET)
    if(taken)
      message(FATAL_ERROR "${path} is batched by ${taken} and listed by ${target} too; give it to one target")
    endif()
    file(STRINGS "${path}" moc_includes REGEX "^#include \"[^\"]*\\.moc\"")
    if(moc_includes)
      continue()
    endif()
    get_filename_component(folder "${relative}" DIRECTORY)
    if(folder STREQUAL "")
      set(folder ".")
    endif()
    list(APPEND files "${path}")
    list(APPEND keys "${folder}")
  endforeach()
  list(LENGTH files count)
  if(count LESS 2)
    return()
  endif()
  math(EXPR last "${count} - 1")

  # Small folders move up until every folder left holds a batch's worth or is the top.
  set(moved TRUE)
  while(moved)
    set(moved FALSE)
    set(seen)
    foreach(key IN LISTS keys)
      string(MAKE_C_IDENTIFIER "n_${key}" id)
      if(NOT DEFINED ${id})
        set(${id} 0)
        list(APPEND seen ${id})
      endif()
      math(EXPR ${id} "${${id}} + 1")
    endforeach()
    set(next)
    foreach(key IN LISTS keys)
      string(MAKE_C_IDENTIFIER "n_${key}" id)
      if(${${id}} LESS ${size} AND NOT key STREQUAL ".")
        get_filename_component(key "${key}" DIRECTORY)
        if(key STREQUAL "")
          set(key ".")
        endif()
        set(moved TRUE)
      endif()
      list(APPEND next "${key}")
    endforeach()
    set(keys ${next})
    foreach(id IN LISTS seen)
      unset(${id})
    endforeach()
  endwhile()

  # Each folder's files, in name order, split into evenly filled batches.
  set(batch_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_unity")
  set(batch_files)
  set(folders ${keys})
  list(REMOVE_DUPLICATES folders)
  foreach(folder IN LISTS folders)
    set(members)
    foreach(i RANGE ${last})
      list(GET keys ${i} key)
      if(key STREQUAL folder)
        list(GET files ${i} source)
        list(APPEND members "${source}")
      endif()
    endforeach()
    list(SORT members)
    list(LENGTH members member_count)
    math(EXPR batches "(${member_count} + ${size} - 1) / ${size}")
    string(MAKE_C_IDENTIFIER "${folder}" name)
    set(index 0)
    foreach(source IN LISTS members)
      math(EXPR batch "${index} * ${batches} / ${member_count}")
      file(RELATIVE_PATH include "${batch_dir}" "${source}")
      string(APPEND content_${batch} "#include \"${include}\"\n")
      math(EXPR index "${index} + 1")
    endforeach()
    math(EXPR last_batch "${batches} - 1")
    foreach(batch RANGE ${last_batch})
      set(batch_file "${batch_dir}/unity_${name}_${batch}.cpp")
      # Rewritten only when its list changes, so a configure run recompiles nothing.
      file(CONFIGURE OUTPUT "${batch_file}" CONTENT "${content_${batch}}" @ONLY)
      list(APPEND batch_files "${batch_file}")
      unset(content_${batch})
    endforeach()
  endforeach()
  # Batches of an earlier grouping would only confuse a reader of the build folder.
  file(GLOB stale_batches "${batch_dir}/unity_*.cpp")
  list(REMOVE_ITEM stale_batches ${batch_files})
  if(stale_batches)
    file(REMOVE ${stale_batches})
  endif()
  set_source_files_properties(${files} PROPERTIES HEADER_FILE_ONLY ON VELLUMAR_UNITY_TARGET ${target})
  target_sources(${target} PRIVATE ${batch_files})
endfunction()

# Gives a target its own precompiled header of one of the sets above (core, ui, test).
function(vellumar_precompile target set)
  if(NOT VELLUMAR_USE_PCH)
    return()
  endif()
  string(TOUPPER ${set} set_upper)
  target_precompile_headers(${target} PRIVATE ${VELLUMAR_PCH_${set_upper}_HEADERS})
endfunction()

# Lets a target use the precompiled header of `owner` instead of building its own: one
# header serves every test program. Both must compile with the same code-generation
# flags (position independence, optimisation); -Winvalid-pch reports a mismatch.
function(vellumar_reuse_precompiled target owner)
  if(NOT VELLUMAR_USE_PCH)
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# Sources are globbed, so a header can join a target after its first build. Ninja's
# autogen step does not notice a new Q_OBJECT header by itself (the link then fails with
# "undefined reference to vtable"); a file holding the source list, rewritten only when
# the list changes, makes the step re-run exactly then.
function(vellumar_autogen_tracks_sources target)
  get_target_property(sources ${target} SOURCES)
  list(SORT sources)
  string(REPLACE ";" "\n" listing "${sources}")
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${listing}\n" @ONLY)
  set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${list_file})
endfunction()
