/*
 * Releases what drawing created, in one fixed sequence: shared buffers and common textures first,
 * then the scenery, cloud and colour target caches, and the OpenGL set-up last.
 */
#include "sim/wzgraphicsresources.h"

#include "render/kxglbuffermanager.h"
#include "render/kxglcolortarget.h"
#include "render/wzcommontexture.h"
#include "render/wzopengl.h"
#include "scenery/kxscenery.h"
#include "weapon/wzsolidcloudgraphiccache.h"

void WzFreeGraphicsResources(void)
{
    KxGLBufferManager::GetSharedBufferManager().DeleteGpuObjects();
    WzCommonTexture::GetCommonTexture()->GetTextureManager().DeleteGpuObjects();
    KxScenery::ContextLost();
    WzGL2SolidCloudParticleCache::ContextLost();
    KxGLColorTarget::ContextLost();
    WzUninitializeOpenGL();
}
