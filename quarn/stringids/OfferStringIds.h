#pragma once

#include <cstdint>

// Ids of the texts in res/strings/offer.tsv that the code names.
inline constexpr uint32_t kStrFolderMissing = 102;
inline constexpr uint32_t kStrHtmlListNotSaved = 141;
inline constexpr uint32_t kStrChooseFolder = 311;
inline constexpr uint32_t kStrOfferSaveResumedCompleted = 1697;
inline constexpr uint32_t kStrOfferSaveResumedRolledBack = 1698;
inline constexpr uint32_t kStrOfferSaveResumeFailed = 1699;
inline constexpr uint32_t kStrOfferNameUnusable = 1761;
