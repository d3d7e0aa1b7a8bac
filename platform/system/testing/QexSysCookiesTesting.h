#pragma once
// Test hook of the cookie store.
namespace QexSysCookiesTesting {

// Forgets every cookie.
void Clear();

} // namespace QexSysCookiesTesting
