#include "HtmlPreviewImage.h"

#include "order/COrderInfo.h"

int32_t MakeHtmlPreviewImage(COrderInfo& order, const std::function<int32_t(QImage&)>& render)
{
    order.FreePreviews();
    QImage picture;
    const int32_t rendered = render(picture);
    if (rendered == 0 && !picture.isNull())
        order.MakePreviewImage(&picture);
    // After the preview is made: making it drops the previews, and that
    // switches the lists off.
    order.previewsOn = true;
    order.previews2On = false;
    return rendered;
}
