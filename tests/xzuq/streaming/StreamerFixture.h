#pragma once
// Bodies written by the procedure-call writer, compared with the golden bodies of tests/data/xzuq
// (HAVREL_UPDATE_GOLDEN=1 rewrites them). New identifiers follow the counted sequence, so bodies are
// the same at every run.
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <AdapterFixture.h>
#include <gtest/gtest.h>

#include <havrel/QexAsyncXZUQProcV2Streamer.h>
#include <havrel/QexPLMZUvadoEnv.h>
#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexUloSR.h>
#include <qex/QexUuidTesting.h>

class StreamerFixture : public AdapterFixture {
protected:
    void SetUp() override {
        AdapterFixture::SetUp();
        QexUuidTesting::UseSequence(1);
    }
    void TearDown() override {
        QexUuidTesting::UseSequence(0);
        QexPLMZUvadoEnv::s().ChangeZUvadoActivation(false);
        AdapterFixture::TearDown();
    }

    // A whole body: envelope around what write puts in; status receives the writer's status.
    static std::string Body(const std::function<void(QexAsyncXZUQProcV2Streamer&)>& write,
                            HRESULT* status = nullptr) {
        QexAsyncXZUQProcV2Streamer writer;
        writer.Start();
        writer.Header();
        write(writer);
        writer.Footer();
        QexUnicodeString text;
        writer.GetResult(text);
        writer.Close();
        if (status)
            *status = writer.GetStatus();
        return text.str();
    }

    static void ExpectGolden(const std::string& name, const std::string& body) {
        const std::string path = std::string(HAVREL_TEST_DATA_DIR) + "/xzuq/" + name + ".xml";
        if (std::getenv("HAVREL_UPDATE_GOLDEN"))
            std::ofstream(path, std::ios::binary) << body;
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        std::stringstream golden;
        golden << in.rdbuf();
        EXPECT_EQ(body, golden.str()) << name;
    }

public:
    // A row definition labelled label, held by the fixture.
    QexA5::CsvRowDefinition* Rows(const char* label) {
        QexUloSR<QexA5::CsvRowDefinition> definition;
        definition.Attach(new QexA5::CsvRowDefinition());
        definition->SetLabel(QexUloKeyString(label));
        _definitions.push_back(definition);
        return definition.Get();
    }

    xZUQRequest::Args Instruction(xZUQRequest::EMode mode, xZUQRequest::EType type, const char* label,
                                  int ids = 0) {
        xZUQRequest::Args a;
        a.Mode = mode;
        a.Type = type;
        a.SetCsvRowDefinition(Rows(label));
        for (int i = 0; i < ids; ++i)
            a.ModifyObjectIdsList().Ids.Append(QexUuid());
        return a;
    }

private:
    std::vector<QexUloSR<QexA5::CsvRowDefinition>> _definitions;
};
