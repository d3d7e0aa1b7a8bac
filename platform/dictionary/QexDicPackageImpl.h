/*
 * Declares one final class for each kind of element named below, with QexDicElementBase
 * instantiated on the matching HQMI interface as its base. The classes take over the base's
 * constructors and declare no data members, so whatever an object knows of its dictionary and node
 * comes from the base. Values come back through reference or pointer parameters while the HRESULT
 * reports the outcome; the yes/no questions have no such parameter and answer in the HRESULT
 * itself.
 */
#pragma once
// The element objects of packages, environments, disciplines, procedures, functions and their
// implementations and parameters.
#include <qex/HQMIDicDiscipline.h>
#include <qex/HQMIDicEnvironment.h>
#include <qex/HQMIDicFunctionOwner.h>
#include <qex/HQMIDicImplementation.h>
#include <qex/HQMIDicPackage.h>
#include <qex/HQMIDicParameter.h>
#include <qex/HQMIDicProcedure.h>
#include <qex/QexDicElementBase.h>

// Apart from CreateMask, the overrides have only an output parameter: they take no key and concern
// the package itself.
class QexDicPackageImpl final : public QexDicElementBase<HQMIDicPackage> {
public:
    using QexDicElementBase<HQMIDicPackage>::QexDicElementBase;
    HRESULT GetPackageAlias(QexUnicodeString& out) override;
    HRESULT GetModelerName(QexUnicodeString& out) override;
    HRESULT GetUsage(QexUnicodeString& out) override;
    HRESULT GetLevel(QexUnicodeString& out) override;
    HRESULT ListElements(HQMIDicList& out) override;
    // Unlike its neighbours this creates something. Creations in a store are serialised by its
    // CreationLock and are not meant to overlap with reads of the same class.
    HRESULT CreateMask(const QexUnicodeString& name, const QexDbBinary& id, HQMIDicMask** out) override;
};

class QexDicEnvironmentImpl final : public QexDicElementBase<HQMIDicEnvironment> {
public:
    using QexDicElementBase<HQMIDicEnvironment>::QexDicElementBase;
    // The three lists here carry names, not element objects, so the caller receives no interface
    // references to release.
    HRESULT ListModelerNames(QexListValQexUnicodeString& out) override;
    HRESULT ListPackageNames(QexListValQexUnicodeString& out) override;
    HRESULT ListUsableTypeNames(const QexUnicodeString& first, const QexUnicodeString& second,
                                QexListValQexUnicodeString& out) override;
};

class QexDicDisciplineImpl final : public QexDicElementBase<HQMIDicDiscipline> {
public:
    using QexDicElementBase<HQMIDicDiscipline>::QexDicElementBase;
    HRESULT GetCustoFlag(int& out) override;
    // The answer travels in the HRESULT. Compare it with S_OK, because SUCCEEDED is also true for
    // S_FALSE.
    HRESULT IsExposed() override;
    HRESULT HasMethod(const QexUnicodeString& method) override;
    HRESULT GetMethodImplementation(const QexUnicodeString& method,
                                    HQMIDicMethodImplementation** out) override;
    // Takes a usage next to the method name, as FindMethod does; GetMethodImplementation has no
    // usage to pass on.
    HRESULT GetMethodImplementationForUsage(const QexUnicodeString& method, const QexUnicodeString& usage,
                                            HQMIDicMethodImplementation** out) override;

private:
    // The operation is a parameter because the store counts calls and matches injected codes per
    // operation, so a search shared by several public methods has to be told which one it is
    // running for.
    HRESULT FindMethod(QexDicOp op, const QexUnicodeString& method, const QexUnicodeString& usage,
                       HQMIDicMethodImplementation** out);
};

class QexDicFunctionOwnerImpl final : public QexDicElementBase<HQMIDicFunctionOwner> {
public:
    using QexDicElementBase<HQMIDicFunctionOwner>::QexDicElementBase;
    // Follows the COM pattern of an interface pointer written through out, the reference on it
    // being the caller's to release.
    HRESULT GetFunction(const QexUnicodeString& name, HQMIDicFunction** out) override;
};

class QexDicFunctionImpl final : public QexDicElementBase<HQMIDicFunction> {
public:
    using QexDicElementBase<HQMIDicFunction>::QexDicElementBase;
    // Declared here and again for procedures because the two interfaces are separate bases; a
    // change to one does not reach the other.
    HRESULT ListImplementations(HQMIDicList& out) override;
};

class QexDicProcedureImpl final : public QexDicElementBase<HQMIDicProcedure> {
public:
    using QexDicElementBase<HQMIDicProcedure>::QexDicElementBase;
    HRESULT ListImplementations(HQMIDicList& out) override;
    // The lower-case first letter has to stay as it is: override compiles only if the name matches
    // the interface's virtual method.
    HRESULT getParameters(HQMIDicList& out) override;
};

class QexDicImplementationImpl final : public QexDicElementBase<HQMIDicImplementation> {
public:
    using QexDicElementBase<HQMIDicImplementation>::QexDicElementBase;
    HRESULT GetFileName(QexUnicodeString& out) override;
    HRESULT GetLanguage(QexUnicodeString& out) override;
};

class QexDicMethodImplementationImpl final : public QexDicElementBase<HQMIDicMethodImplementation> {
public:
    using QexDicElementBase<HQMIDicMethodImplementation>::QexDicElementBase;
    HRESULT GetProcedureName(QexUnicodeString& out) override;
};

class QexDicParameterImpl final : public QexDicElementBase<HQMIDicParameter> {
public:
    using QexDicElementBase<HQMIDicParameter>::QexDicElementBase;
    // Input and output are two separate questions, each answered by its own HRESULT, so a caller
    // that needs the direction of a parameter asks both.
    HRESULT IsInput() override;
    HRESULT IsOutput() override;
    HRESULT IsMultiValuated() override;
    HRESULT GetLowerBound(int& out) override;
    HRESULT GetUpperBound(int& out) override;
    HRESULT GetDataType(QexUnicodeString& out) override;
};
