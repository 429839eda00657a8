# Generated built-in assets. The asset generator (tools/assetgen) writes them below
# ${VELLUMAR_GENERATED_ASSET_ROOT}/assets; the target vellumar_assets runs it when its
# inputs or the tool change. Without the generator the target is empty.
if(NOT TARGET vellumar_assets)
  add_custom_target(vellumar_assets)
endif()
add_dependencies(vellumar vellumar_assets)
