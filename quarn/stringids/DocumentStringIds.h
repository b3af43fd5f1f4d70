/*
 * Gives names to the numbers of the document's texts, so that callers do not write bare numbers.
 * The constants are inline constexpr, so the header can be included in many sources without
 * clashing definitions. They stand in rising order, but the gaps between them may be taken by
 * other headers, so look there before choosing a new number.
 */
#pragma once

#include <cstdint>

// Ids of the texts in res/strings/document.tsv that the code names.
inline constexpr uint32_t kStrTilesMissing = 33;
inline constexpr uint32_t kStrSaveQuestion = 58;
inline constexpr uint32_t kStrHostProjectChanged = 60;
inline constexpr uint32_t kStrPatternFilesFailed = 62;
inline constexpr uint32_t kStrEditingHostProject = 63;
inline constexpr uint32_t kStrInvalidObjectsRemoved = 64;
inline constexpr uint32_t kStrUnknownException = 119;
inline constexpr uint32_t kStrUnreadable = 170;
inline constexpr uint32_t kStrNotXml = 171;
inline constexpr uint32_t kStrDocumentType = 172;
inline constexpr uint32_t kStrTooManyElements = 173;
inline constexpr uint32_t kStrImproperOutline = 174;
inline constexpr uint32_t kStrOutOfRange = 175;
inline constexpr uint32_t kStrTooManySegments = 176;
inline constexpr uint32_t kStrEdgesTooLong = 177;
inline constexpr uint32_t kStrTooManyHelperLines = 178;
inline constexpr uint32_t kStrImproperTile = 179;
inline constexpr uint32_t kStrTooManyElementsToSave = 186;
// The number before this one, 187, is kStrLayingTooLarge in EngineStringIds.h.
inline constexpr uint32_t kStrPatternTooLarge = 188;
inline constexpr uint32_t kStrPatternFilesCoincide = 189;
inline constexpr uint32_t kStrPatternFileNameTooLong = 190;
inline constexpr uint32_t kStrFileNotSaved = 191;
inline constexpr uint32_t kStrSaveCancelledByLaying = 197;
inline constexpr uint32_t kStrLayingArea = 198;
// Part of a run from 400 to 407 that three headers share: 400, 405 and 406 are in
// HostLinkStringIds.h, 401 to 403 and 407 in HostProjectStringIds.h.
inline constexpr uint32_t kStrTakingWallOver = 404;
inline constexpr uint32_t kStrUntitled = 1076;
inline constexpr uint32_t kStrEmptyText = 1530;
inline constexpr uint32_t kStrContentAfterRoot = 1531;
inline constexpr uint32_t kStrUnfinishedTag = 1532;
inline constexpr uint32_t kStrUnclosedElement = 1533;
inline constexpr uint32_t kStrBadAttribute = 1534;
inline constexpr uint32_t kStrBadCharacter = 1535;
inline constexpr uint32_t kStrBadEntity = 1536;
inline constexpr uint32_t kStrUnfinishedMarkup = 1537;
inline constexpr uint32_t kStrBadXml = 1538;
inline constexpr uint32_t kStrFileMissing = 1540;
inline constexpr uint32_t kStrFileIsFolder = 1541;
inline constexpr uint32_t kStrFileDenied = 1542;
inline constexpr uint32_t kStrFileNotOpened = 1543;
inline constexpr uint32_t kStrInFile = 1545;
inline constexpr uint32_t kStrTooDeep = 1546;
inline constexpr uint32_t kStrAttributeTooLong = 1547;
// The run cannot go on with 1549, which is kStrEmptyListedName in HostProjectStringIds.h.
inline constexpr uint32_t kStrTextTooLong = 1548;
