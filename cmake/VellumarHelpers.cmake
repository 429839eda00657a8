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
