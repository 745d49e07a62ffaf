#include "render/kxglslcpp.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "render/kxglslsharedrenderer.h"

namespace {

// Without the shared set every kind gets a null renderer: the program ends, saying why,
// before anything reaches OpenGL. The message goes to the standard output, which the
// dying child sends to its standard error for the check.
TEST(KxGLSLRendererDeathTest, ANullRendererEndsTheProgram)
{
    ASSERT_EQ(nullptr, KxGLSLSharedVariColor3DRenderer());
    const char *const message = "KxGLSLRenderer [0-9]+\n  NULL renderer pointer is given.\n"
                                "  Did you call KxGLSLRenderer::CreateSharedRenderer\\(\\)\\?\n";
    EXPECT_EXIT(
        {
            dup2(2, 1);
            KxGLSLPlain3DRenderer renderer;
        },
        ::testing::ExitedWithCode(1), message);
    EXPECT_EXIT(
        {
            dup2(2, 1);
            KxGLSL2DRenderer renderer;
        },
        ::testing::ExitedWithCode(1), message);
    EXPECT_EXIT(
        {
            dup2(2, 1);
            KxGLSL3DRendererBase renderer(nullptr);
        },
        ::testing::ExitedWithCode(1), message);
    EXPECT_EQ(nullptr, KxGLSLRenderer::GetCurrent());
}

}  // namespace
