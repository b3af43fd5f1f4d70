#pragma once
// Errors with text: a text of the library's string table reported as the
// calling thread's error information, with the string id as help context and
// the type library's help file, so that a client can open the help page.
#include "ErrorInfo.h"
#include "HResult.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace dmconn {

using platform::HRESULT;

// Reports string stringId (at most 1023 characters) as the error of an
// object whose class is registered under the ProgID source (empty: none) and
// answers what the failing member returns: result, or DISP_E_EXCEPTION when
// result is 0. Help context and help file are set only when the help file is
// known.
HRESULT ReportError(uint32_t stringId, const QString& source = QString(), HRESULT result = platform::S_OK);

// The library's text for a failure that set no error information of its
// own: E_POINTER (a null object or out-variable) and E_INVALIDARG, with the
// member named ("IObjectConstructor.AddTriangle: ..."); no value for any
// other code. The automation server describes bare failures with it.
std::optional<platform::ErrorInfo> DescribeArgumentError(HRESULT code, const QString& member);

// Reads the help file that the registered type library names; no value when
// the type library cannot be loaded or names none.
using TypeLibraryHelpFileReader = std::function<std::optional<QString>()>;
void SetTypeLibraryHelpFileReader(TypeLibraryHelpFileReader reader);

// The type library's help file, read at the first successful call and kept
// until ForgetTypeLibHelpFile; empty while it cannot be read (the next call
// tries again).
QString GetTypeLibHelpFile();
// Clean-up: drops the kept help file name.
void ForgetTypeLibHelpFile();

} // namespace dmconn
