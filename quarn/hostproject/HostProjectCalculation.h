#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class COrderInfo;
class CImageRecord;
class CQuarnDomalProject;

using CalculationLog = std::function<void(const QString& line)>;

// The offer over every tiling project of the host project: the tiles of all
// documents counted, the order of the host project's list, pictures of the
// host's 3D views and of the documents' plans. Everything lives in a private
// temporary folder that is removed however the calculation ends; the list is
// saved at the end.
void RunHostProjectCalculation(CQuarnDomalProject& project);

// The two picture lists made anew: the host's current view ("dm_default.jpg",
// selected), each predefined viewpoint the host describes ("dm_<i>.jpg" with
// its own index, so numbers may have gaps), then a plan per listed document
// ("<title>.jpg"). The host views are switched off; the plans' switch stays.
void InitHtmlPreviews(CQuarnDomalProject& project, COrderInfo& order, const CalculationLog& log);

// Makes and saves the selected pictures of the switched-on lists; a picture
// file already in the offer's folder is used as it is. A picture that cannot
// be made or saved leaves its list's selection, so the offer does not name
// it. Host views go through bitmaps in scratchFolder.
void UpdateHtmlPreviews(CQuarnDomalProject& project, COrderInfo& order, const QString& scratchFolder,
                        const CalculationLog& log);

// The plan of the record's document (loaded with its walls from the host into
// the project document, quietly: its notices are only collected) drawn by the
// design view: 0, -2 without a view or when the document does not load, else
// the view's code.
int32_t GetQuarnViewImage(CQuarnDomalProject& project, CImageRecord& record);
