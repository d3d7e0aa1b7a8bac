/*
 * Checks three kinds of HTTP request that share a base class but differ in how they connect and in
 * their fixed authentication type. Make builds each from the same parameters and returns it as the
 * base class, so one table can run the common expectations over them. The last test uses an
 * adapter fixture to follow the provider calls behind one class's Connect.
 */
#include <gtest/gtest.h>

#include <qex/QexCheckCapture.h>
#include <qex/QexUloSR.h>

#include <havrel/QexAsyncHttpOnDovraneRequest.h>
#include <havrel/QexAsyncHttpOnQuillmereRequest.h>
#include <havrel/QexAsyncHttpOnVisuServiceRequest.h>

namespace {

template <class R> QexUloSR<QexAsyncHttpRequest> Make() {
    QexAsyncHttpRequest::Params params;
    params.args.url = "http://127.0.0.1:1/";
    params.requestExtType = "req";
    QexUloSR<QexAsyncHttpRequest> request;
    request.Attach(new R(params));
    return request;
}

TEST(QexAsyncHttpServiceRequests, ConnectEachTimeWithTheirOwnAuthentication) {
    struct Case {
        QexUloSR<QexAsyncHttpRequest> request;
        KBZSysIsTimeoutService authentication;
        const char* refusal;
    };
    const Case cases[] = {
        {Make<QexAsyncHttpOnDovraneRequest>(), KBZSysIsTimeoutService_No,
         "***ERROR*** QexAsyncHttpOnDovraneRequest::SetAuthenticationType has no sense."},
        {Make<QexAsyncHttpOnQuillmereRequest>(), KBZSysIsTimeoutService_Yes,
         "***ERROR*** QexAsyncHttpOnQuillmereRequest::SetAuthenticationType has no sense."},
        {Make<QexAsyncHttpOnVisuServiceRequest>(), KBZSysIsTimeoutService_Yes,
         "***ERROR*** QexAsyncHttpOnVisuServiceRequest::SetAuthenticationType has no sense."},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        QexCheckCapture checks;
        QexAsyncHttpRequest& request = *cases[i].request;
        EXPECT_TRUE(request.ConnectIfNecessary()) << i;
        EXPECT_EQ(request.GetAnswerType(), QexAsyncAnswer_TCL) << i;
        EXPECT_EQ(request.GetRequestExtType(), "req") << i;
        // Both values are tried, so one of them differs from the type the class reports. The type
        // must stay as it was, and each attempt must leave one failed check, hence the 2 below.
        request.SetAuthenticationType(KBZSysIsTimeoutService_Yes);
        request.SetAuthenticationType(KBZSysIsTimeoutService_No);
        EXPECT_EQ(request.GetAuthenticationType(), cases[i].authentication) << i;
        ASSERT_EQ(checks.Failed().size(), 2u) << i;
        EXPECT_EQ(checks.Failed()[0].condition, cases[i].refusal) << i;
    }
    // Only the second and third requests are connected here; the first needs a connected provider,
    // which the last test sets up.
    EXPECT_EQ(cases[1].request->Connect(), S_OK);
    EXPECT_EQ(cases[2].request->Connect(), S_OK);
}

} // namespace

#include <algorithm>

#include <qex/QexPLMAdapterTesting.h>

#include "AdapterFixture.h"

namespace {

class DovraneConnectTest : public AdapterFixture {};

TEST_F(DovraneConnectTest, ConnectsTheConnectedProviderOfItsRepository) {
    QexCheckCapture checks;
    auto request = Make<QexAsyncHttpOnDovraneRequest>();
    // Without a connected provider there is nothing to connect through.
    EXPECT_LT(request->Connect(), 0);
    EXPECT_FALSE(checks.Failed().empty());

    QexPLMAdapterTesting::Connection plm1;
    plm1.repository = "PLM1";
    plm1.ready = true;
    QexPLMAdapterTesting::AddProvider(plm1);
    // Drops what was recorded so far, so that the calls read below belong to the next Connect.
    QexPLMAdapterTesting::ClearCalls();
    // The same request failed before the provider was added, so the provider must be looked up at
    // each Connect and not once at construction.
    EXPECT_EQ(request->Connect(), S_OK);
    const auto calls = QexPLMAdapterTesting::Calls();
    // Only the presence of the two calls is checked, not their order or what else was called.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ConnectionService.CreateConnection(PLM1)"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Provider(PLM1).Connect"), calls.end());

    // The provider's own error code has to come back unchanged. The cast is needed because the
    // literal is unsigned and HRESULT is signed.
    QexPLMAdapterTesting::Fail("Provider(PLM1).Connect", static_cast<HRESULT>(0x80070005u));
    EXPECT_EQ(request->Connect(), static_cast<HRESULT>(0x80070005u));
}

} // namespace
