#pragma once

#include "features/share_card/application/share_card_style.h"
#include "utils/task.h"

class PreferenceStore;

// The share composer's remembered choices, per user (through UserSession::key). Reads
// fall back to the defaults and writes drop their failures: the composer never sees a
// store problem. Without a store, the app's store is used.

inline constexpr const char kShareCardConfigKey[] = "share_card_config";
inline constexpr const char kShareCardImageKey[] = "share_card_image";
inline constexpr const char kShareCardLinkKey[] = "share_card_link";

Task<ShareCardConfig> loadShareCardConfig(PreferenceStore *store = nullptr);
void saveShareCardConfig(const ShareCardConfig &config, PreferenceStore *store = nullptr);
// True when nothing is stored.
Task<bool> loadShareCardIncludeImage(PreferenceStore *store = nullptr);
void saveShareCardIncludeImage(bool value, PreferenceStore *store = nullptr);
Task<bool> loadShareCardIncludeLink(PreferenceStore *store = nullptr);
void saveShareCardIncludeLink(bool value, PreferenceStore *store = nullptr);
