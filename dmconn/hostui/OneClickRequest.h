#pragma once
// A client's request for one click in the host's plan: the host shows the
// prompt and the cursor picture and answers with the clicked point, which
// goes to the requesting client alone as GotOneClick. One request at a time,
// library-wide; a new one replaces a pending one.
#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <memory>

namespace dmconn {

// The picture belongs to the request until the click comes (or the request
// is replaced or cleared); the host gets it and the prompt
// (HostInputCallbacks slot 0).
void RequestOneClick(int32_t connection, int32_t id, std::unique_ptr<QImage> cursor, const QByteArray& prompt);
// The host's answer: point is (x, y). Nothing without a pending request.
void GotOneClick(const float* point, int32_t valid);
bool OneClickPending();
// Clean-up.
void ClearOneClickRequest();

} // namespace dmconn
