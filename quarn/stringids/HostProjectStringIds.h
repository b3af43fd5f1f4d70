/*
 * Names the numbers of the texts in hostproject.tsv. They fill gaps between those of other
 * headers: 401 to 403 follow kStrLoadingLaying of HostLinkStringIds.h, and 404 is already
 * kStrTakingWallOver in DocumentStringIds.h.
 */
#pragma once

#include <cstdint>

// Ids of the texts in res/strings/hostproject.tsv that the code names.
inline constexpr uint32_t kStrBrokenHostProject = 68;
inline constexpr uint32_t kStrHostProjectNotSaved = 113;
inline constexpr uint32_t kStrStoreyHeightChanged = 116;
inline constexpr uint32_t kStrReloadProject = 117;
inline constexpr uint32_t kStrCreateTitle = 250;
inline constexpr uint32_t kStrOpenTitle = 251;
inline constexpr uint32_t kStrBackUpTitle = 252;
inline constexpr uint32_t kStrProjectCreated = 401;
inline constexpr uint32_t kStrProjectOpened = 402;
inline constexpr uint32_t kStrProjectSaved = 403;
inline constexpr uint32_t kStrConverting = 407;
inline constexpr uint32_t kStrDefaultListName = 1090;
inline constexpr uint32_t kStrUnsavedHostProject = 1091;
inline constexpr uint32_t kStrEmptyListedName = 1549;
inline constexpr uint32_t kStrLeftOutOfAutoSave = 1741;
