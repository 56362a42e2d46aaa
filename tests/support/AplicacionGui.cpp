// Fonts and painting need a QGuiApplication; linked into the test programs that draw reports.
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

class EntornoGui : public ::testing::Environment {
public:
    void SetUp() override {
        if (QCoreApplication::instance() == nullptr) {
            app_ = std::make_unique<QGuiApplication>(argc_, argv_);
        }
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char nombre_[8] = "pruebas";
    char* argv_[2] = {nombre_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

[[maybe_unused]] const auto* const kEntorno = ::testing::AddGlobalTestEnvironment(new EntornoGui);

} // namespace
