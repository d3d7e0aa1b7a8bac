#pragma once
// Components created by class name. The runtime keeps a registry from class name to factory;
// the new component is queried for iid and handed out with one reference. Safe from any thread; the
// factory runs outside the registry's lock (it may create components itself).
#include <qex/QexBaseUnknown.h>

// Gives a new object with one reference in *out on success.
using QexComponentFactory = HRESULT (*)(QexBaseUnknown** out);

// A null out or class name: E_INVALIDARG. Unknown class: E_FAIL. A factory failure, or a
// QueryInterface failure on the new object, is returned unchanged with *out null; a factory that
// succeeds without an object gives E_FAIL.
HRESULT QexInstantiateComponent(const char* className, const GUID& iid, void** out);
// Registers (or replaces) the factory of a class; a null factory removes it.
void QexRegisterComponent(const char* className, QexComponentFactory factory);

// Asked first by every creation request with a class name: anything but S_OK is the request's answer.
// Null (the default): every request goes on. Called outside the registry's lock.
using QexComponentCreationPolicy = HRESULT (*)(const char* className);
void QexSetComponentCreationPolicy(QexComponentCreationPolicy policy);
