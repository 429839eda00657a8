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
