/*
 * Defines result codes as signed 32-bit integers whose sign bit alone separates failure from
 * success. Code that tests a result goes through Succeeded or Failed, and compares with a constant
 * only when it needs the particular outcome.
 */
#pragma once
// Result codes of the automation runtime. The values are the ones automation
// clients and servers have always exchanged, so that a code read from a log or
// compared by a client means the same thing here.
#include <cstdint>

namespace platform {

using HRESULT = int32_t;
using DISPID = int32_t;

// Keeps the bit pattern and changes only the reading: 0x80004005 is 2147500037 unsigned and
// becomes -2147467259, which Failed recognises by its sign.
constexpr HRESULT HResultFromCode(uint32_t code) { return static_cast<HRESULT>(code); }

constexpr bool Succeeded(HRESULT result) { return result >= 0; }
constexpr bool Failed(HRESULT result) { return result < 0; }

constexpr HRESULT S_OK = 0;
// Counts as success, so Succeeded cannot tell it from S_OK; DispatchDriver::ForEach compares with
// S_OK directly to notice the last batch.
constexpr HRESULT S_FALSE = 1;

constexpr HRESULT E_NOTIMPL = HResultFromCode(0x80004001);
constexpr HRESULT E_NOINTERFACE = HResultFromCode(0x80004002);
constexpr HRESULT E_POINTER = HResultFromCode(0x80004003);
constexpr HRESULT E_ABORT = HResultFromCode(0x80004004);
constexpr HRESULT E_FAIL = HResultFromCode(0x80004005);
constexpr HRESULT E_UNEXPECTED = HResultFromCode(0x8000FFFF);
// Codes of the form 0x8007xxxx carry a Win32 error in their low 16 bits: 5 for access denied, 0x0E
// for out of memory, 0x57 (87) for an invalid parameter.
constexpr HRESULT E_ACCESSDENIED = HResultFromCode(0x80070005);
constexpr HRESULT E_OUTOFMEMORY = HResultFromCode(0x8007000E);
constexpr HRESULT E_INVALIDARG = HResultFromCode(0x80070057);

// The 0x8002 group belongs to dispatch calls; Invoke and CoerceArgument answer with several of
// these before any handler runs.
constexpr HRESULT DISP_E_UNKNOWNINTERFACE = HResultFromCode(0x80020001);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = HResultFromCode(0x80020003);
constexpr HRESULT DISP_E_PARAMNOTFOUND = HResultFromCode(0x80020004);
constexpr HRESULT DISP_E_TYPEMISMATCH = HResultFromCode(0x80020005);
constexpr HRESULT DISP_E_UNKNOWNNAME = HResultFromCode(0x80020006);
constexpr HRESULT DISP_E_NONAMEDARGS = HResultFromCode(0x80020007);
constexpr HRESULT DISP_E_BADVARTYPE = HResultFromCode(0x80020008);
constexpr HRESULT DISP_E_EXCEPTION = HResultFromCode(0x80020009);
constexpr HRESULT DISP_E_OVERFLOW = HResultFromCode(0x8002000A);
constexpr HRESULT DISP_E_BADINDEX = HResultFromCode(0x8002000B);
constexpr HRESULT DISP_E_BADPARAMCOUNT = HResultFromCode(0x8002000E);
constexpr HRESULT DISP_E_BADCALLEE = HResultFromCode(0x80020010);

// The 0x8004 group is shared between interfaces, so such a code is read in the light of the call
// that returned it.
constexpr HRESULT CONNECT_E_NOCONNECTION = HResultFromCode(0x80040200);
constexpr HRESULT CONNECT_E_ADVISELIMIT = HResultFromCode(0x80040201);
constexpr HRESULT CONNECT_E_CANNOTCONNECT = HResultFromCode(0x80040202);
constexpr HRESULT CONNECT_E_OVERRIDDEN = HResultFromCode(0x80040203);

constexpr HRESULT REGDB_E_CLASSNOTREG = HResultFromCode(0x80040154);
constexpr HRESULT CO_E_CLASSSTRING = HResultFromCode(0x800401F3);
constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = HResultFromCode(0x80080005);

constexpr HRESULT RPC_E_CALL_REJECTED = HResultFromCode(0x80010001);
constexpr HRESULT RPC_E_DISCONNECTED = HResultFromCode(0x80010108);
constexpr HRESULT RPC_E_SERVERCALL_RETRYLATER = HResultFromCode(0x8001010A);
constexpr HRESULT RPC_E_SERVERCALL_REJECTED = HResultFromCode(0x8001010B);
constexpr HRESULT RPC_E_INVALID_DATA = HResultFromCode(0x8001010F);

} // namespace platform
