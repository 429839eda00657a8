# Shared helpers for targets: warnings, the precompiled-header option.

set(VELLUMAR_PCH_HEADERS
  <QString>
  <QStringList>
  <QObject>
  <QHash>
  <QList>
  <optional>
  <functional>
  <memory>
  <nlohmann/json.hpp>
)

function(vellumar_target_defaults target)
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_FROM_BYTEARRAY
  )
  if(VELLUMAR_USE_PCH)
    target_precompile_headers(${target} PRIVATE ${VELLUMAR_PCH_HEADERS})
  endif()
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
