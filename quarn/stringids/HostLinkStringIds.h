/*
 * Names the numbers of the texts in hostlink.tsv. The run from 1303 to 1306 ends here, since 1307
 * is kStrLoadMessagesTitle in PrintStringIds.h, and 401 to 404 belong to two other headers.
 */
#pragma once

#include <cstdint>

// Ids of the texts in res/strings/hostlink.tsv that the code names.
inline constexpr uint32_t kStrDeleteLaying = 19;
inline constexpr uint32_t kStrNoElement = 20;
inline constexpr uint32_t kStrAlreadyLaid = 21;
inline constexpr uint32_t kStrUnsavedBeforeNewSide = 22;
inline constexpr uint32_t kStrWrongProject = 23;
inline constexpr uint32_t kStrError = 24;
inline constexpr uint32_t kStrCreatingTextures = 212;
inline constexpr uint32_t kStrLoadingLaying = 400;
inline constexpr uint32_t kStrLayingInProgress = 405;
inline constexpr uint32_t kStrObjectLabel = 406;
inline constexpr uint32_t kStrChanged = 1303;
inline constexpr uint32_t kStrUnchanged = 1304;
inline constexpr uint32_t kStrUpdate = 1305;
inline constexpr uint32_t kStrNoChange = 1306;
