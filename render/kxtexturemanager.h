#ifndef KX_RENDER_KXTEXTUREMANAGER_H
#define KX_RENDER_KXTEXTUREMANAGER_H

#include <cstdint>
#include <utility>

#include "base/kxarray.h"
#include "base/kxbase64.h"
#include "base/kxdefs.h"
#include "base/kxdictionary.h"
#include "base/kxeditarray.h"
#include "base/kxstring.h"
#include "base/kxtextoutputstream.h"
#include "base/kxvec2.h"
#include "image/kxbitmap.h"

// A set of named textures (units). A unit has a label unique within its manager, a picture
// kept in memory as PNG file bytes or raw RGBA bytes (rows from the top of the picture
// down), a filter, an effect applied when the GPU texture is made, and the GPU texture
// itself, made on first use and thrown away whenever what it shows changes. A unit may
// instead be a depth-map render target (a shadow map), which has no picture.
//
// Raw RGBA pictures are checked when they are stored: width and height not negative,
// width × height × 4 without overflow, and at least that many bytes; anything else is
// refused like a format that holds no picture. A field's textures travel as TEXMAN lines.
//
// A lost context: ContextLost makes every unit, render targets included, forget its GPU
// objects without any OpenGL call (they went with the old context; deleting their names
// in the new one could destroy its new objects); each unit makes them again on next use.
// GPU objects are deleted by the setters, CleanUp and Delete while their context is
// current; with no context current, destroying a unit only frees memory.
//
// Main thread only: the units make OpenGL objects.
//
// Store, units and effects: kxtexturemanager.cpp. TEXMAN lines: kxtexturemanagerlines.cpp.
// GPU textures, render targets and binding: kxtexturemanager_gl2.cpp.
class KxTextureManager {
public:
    // Of a fixed type, so that a number off the list is a value (told as unknown).
    enum DATA_FORMAT : int {
        FORMAT_UNKNOWN = 0,  // "unknown": no picture
        FORMAT_RAWRGBA = 1,  // "rawrgba": 4 bytes a pixel, rows from the top down
        FORMAT_PNG = 2,      // ".png": the bytes of a PNG file
        FORMAT_RAWZ = 3,     // "rawz": depth map of a render target, never stored bytes
    };
    enum TextureGenerationOption {
        TEXGEN_ORIGINAL_SIZE = 0,  // upload at the picture's own size
        TEXGEN_POWER_OF_TWO = 1,   // pad to power-of-two sides first
    };

    // The GPU side of a unit.
    struct ActualTexture {
        uint32_t texId = 0;          // glGenTextures name
        uint32_t frameBufferId = 0;  // frame buffer of a depth-map render target; 0 for none
    };

    class Unit {
    public:
        enum FILTERTYPE { FILTER_NEAREST = 0, FILTER_LINEAR = 1 };
        enum EFFECTTYPE {
            EFFECT_NONE = 0,
            EFFECT_RANDOMNOISE = 1,          // darkens each pixel by a random factor from 1 − level to 1
            EFFECT_MAKEALPHA_MAXVALUE = 2,   // white, alpha the brightest colour channel
            EFFECT_ALPHA_FROM_MAXVALUE = 3,  // colours kept, alpha the brightest colour channel
        };
        enum : uint32_t { FLAG_RENDERTARGET = 1, FLAG_DONTSAVE = 2 };

        Unit();   // no owner, cleaned up
        ~Unit();  // CleanUp
        Unit(const Unit &) = delete;
        Unit &operator=(const Unit &) = delete;

        void CleanUp(void);                // GPU texture deleted, every field but the owner to its initial value
        Unit &CopyFrom(const Unit &from);  // picture, size, filter, noise level, flags, file name and label; effect none

        // Picture and settings. Each one that changes what the GPU texture shows deletes it.
        void SetLabel(const KxString &newLabel);                                                           // the manager's dictionary is not touched
        KXRESULT SetFileName(const KxWString &fn);                                                         // kept and written, never read from
        KXRESULT SetData(DATA_FORMAT format, int w, int h, long long nByte, const unsigned char bytes[]);  // KXERR: nothing stored
        KXRESULT SetData(DATA_FORMAT format, int w, int h, KxConstArrayMask<unsigned char> bytes);         // the same from a view
        void SetFilterType(FILTERTYPE filter);   // stores the filter, deleting a GPU texture made with another
        void SetEffectType(EFFECTTYPE effect);   // stores the effect only; the GPU texture stays
        void SetRandomNoiseLevel(double level);  // deletes the GPU texture, stores the level
        void SetDontSave(KXBOOL dontSave);       // KXTRUE sets flag FLAG_DONTSAVE, anything else clears it
        KXRESULT MakeShadowMap(int w, int h);    // becomes a depth-map render target of that size
        void CleanTextureCache(void);            // deletes the GPU texture
        void ForgetActualTexture(void);          // drops the GPU texture without OpenGL calls (its context is gone)

        // The GPU texture. Making it is const: Bind of a const unit makes it when missing.
        KXRESULT MakeActualTexture(TextureGenerationOption option) const;  // KXERR when it could not be filled; it is kept anyway
        KXRESULT MakeActualTexture(void) const;                            // with the owner's option
        KXBOOL IsActualTextureReady(void) const;                           // a GPU texture exists
        KXRESULT Bind(int textureUnit) const;                              // makes the texture when missing and binds it to GL_TEXTURE0 + unit (0 to 9)
        KXRESULT BindFrameBuffer(void) const;                              // a render target's frame buffer becomes the drawing target
        // Copies a rectangle of a render target's pixels (from x, y) to another place of it
        // (to x, y) that shares no pixel with it; its frame buffer stays bound. KXERR, with
        // nothing copied, without the target's texture and frame buffer.
        KXRESULT CopyWithin(int fromX, int fromY, int toX, int toY, int width, int height) const;

        KxBitmap GetBitmap(void) const;                  // the picture, row 0 at the bottom; empty without one
        static int UpscaleDimension(int n);              // smallest power of two ≥ n (1 for n ≤ 1); 0 above 2^30
        KxVec2 ScaleTexCoord(double s, double t) const;  // (s, t) onto the picture inside a power-of-two upload
        KxVec2 ScaleTexCoord(const KxVec2 &st) const;

        // The picture steps, on n RGBA pixels in place.
        static void ApplyRandomNoise(double level, long long nPixel, unsigned char rgba[]);  // fixed-seed generator of its own
        static void MakeAlphaMaskMaxValue(long long nPixel, unsigned char rgba[]);
        static void AlphaFromMaxRGB(long long nPixel, unsigned char rgba[]);
        // The w × h picture (rows top first) in the first w columns and last h rows of an
        // UpscaleDimension(w) × UpscaleDimension(h) image, the rest transparent black;
        // KXERR when w or h is negative, above 2^30, or the image cannot be had.
        static KXRESULT PadToPowerOfTwo(int w, int h, const unsigned char rgba[], KxArray<unsigned char> &padded);

        const KxString &GetLabel(void) const { return label; }
        const KxWString &GetFileName(void) const { return fileName; }
        const KxArray<unsigned char> &GetFileData(void) const { return fileData; }
        DATA_FORMAT GetFileType(void) const { return fileType; }
        FILTERTYPE GetFilterType(void) const { return filterType; }
        EFFECTTYPE GetEffectType(void) const { return effectType; }
        double GetRandomNoiseLevel(void) const { return randomNoiseLevel; }
        int GetWidth(void) const { return width; }                    // pixels; a PNG's from its header once its texture was made
        int GetHeight(void) const { return height; }                  // pixels
        int GetUpscaledWidth(void) const { return upscaledWidth; }    // of the last power-of-two upload
        int GetUpscaledHeight(void) const { return upscaledHeight; }  // of the last power-of-two upload
        std::pair<int, int> GetSize(void) const { return std::make_pair(width, height); }
        const ActualTexture *GetActualTexture(void) const { return actualTexture; }
        KXBOOL IsBitmapLoaded(void) const { return bitmapLoaded; }  // a picture was uploaded since the data was set
        KXBOOL IsOpaque(void) const;                                // one was, and none of its texels has alpha below 255
        KXBOOL IsRenderTarget(void) const;                          // flag FLAG_RENDERTARGET
        KXBOOL MustNotBeSavedToFile(void) const;                    // either flag

    private:
        friend class KxTextureManager;  // sets the owner and the label's unit
        KXRESULT SetUpRGBABitmap(int w, int h, const unsigned char rgba[], TextureGenerationOption option) const;
        KXRESULT MakeFromPng(TextureGenerationOption option) const;

        KxTextureManager *owner;                        // not owned; its generation option applies; null after construction
        uint32_t flags;                                 // FLAG_RENDERTARGET, FLAG_DONTSAVE
        mutable ActualTexture *actualTexture;           // owned; null while not made
        KxString label;                                 // unique within the owner
        FILTERTYPE filterType;                          // sampling
        EFFECTTYPE effectType;                          // applied to a PNG picture when the texture is made
        DATA_FORMAT fileType;                           // of fileData
        double randomNoiseLevel;                        // strength of EFFECT_RANDOMNOISE
        KxWString fileName;                             // where the picture came from
        mutable int width, height;                      // pixels: raw RGBA as stored, PNG from its header, render target as asked
        mutable int upscaledWidth, upscaledHeight;      // of the last power-of-two upload
        mutable double texCoordScaleS, texCoordScaleT;  // picture share of a power-of-two upload
        KxArray<unsigned char, 1> fileData;             // PNG file bytes or raw RGBA
        mutable KXBOOL bitmapLoaded;                    // uploaded since the data was set
        mutable KXBOOL opaque = KXFALSE;                // of the picture last uploaded, effect applied
    };

    typedef KxEditArray<Unit, 8> UnitStore;
    typedef UnitStore::Handle Handle;

    // Iteration over the handles of the live units in store order (AllTexture).
    class HandleIterator {
    public:
        HandleIterator(const UnitStore *store, Handle h) : store(store), current(h) {}
        Handle operator*() const { return current; }
        HandleIterator &operator++()
        {
            current = store->FindNext(current);
            return *this;
        }
        bool operator!=(const HandleIterator &o) const { return current != o.current; }

    private:
        const UnitStore *store;
        Handle current;
    };

    KxTextureManager();   // empty, TEXGEN_ORIGINAL_SIZE, loading state cleared
    ~KxTextureManager();  // destroys every unit
    KxTextureManager(const KxTextureManager &) = delete;
    KxTextureManager &operator=(const KxTextureManager &) = delete;

    // Creating, finding and removing units. An empty label is replaced by a unique one; a
    // label in use, or a slot that cannot be had, gives the null handle.
    void CleanUp(void);                                                                                                        // removes every unit
    Handle AddTexture(const KxString &label);                                                                                  // a unit without picture
    Handle AddTexture(const KxString &label, DATA_FORMAT format, int w, int h, long long nByte, const unsigned char bytes[]);  // a copy
    Handle AddTexture(const KxString &label, DATA_FORMAT format, int w, int h, KxConstArrayMask<unsigned char> bytes);
    Handle AddShadowMapTexture(const KxString &label, DATA_FORMAT format, int w, int h);  // a render target; format unused
    Handle Duplicate(Handle from, const KxString &label);                                 // a copy of a live unit
    KXRESULT FreezeTexture(Handle h);                                                     // hides a live unit, frees its label
    KXRESULT MeltTexture(Handle h);                                                       // a frozen unit live again; its label back unless taken meanwhile
    void Delete(Handle h);                                                                // removes a live unit
    KxString MakeUniqueLabel(void);                                                       // 16 digits and capitals that no live unit bears
    KXBOOL IsLabelUsed(const KxString &label) const;                                      // a live unit bears it
    Handle FindTextureFromLabel(const KxString &label) const;                             // the live unit bearing it, else null
    const KxTextureManager &AllTexture(void) const { return *this; }                      // range of the live units' handles
    HandleIterator begin() const { return HandleIterator(&unitList, unitList.FindNext(Handle())); }
    HandleIterator end() const { return HandleIterator(&unitList, Handle()); }

    // Using units.
    const Unit *GetTexture(Handle h) const;                           // the live unit, else null
    const Unit *GetTextureReady(Handle h) const;                      // the live unit with its GPU texture made, else null
    KXBOOL IsReady(Handle h) const;                                   // a live unit with a GPU texture
    void DeleteGpuObjects(void);                                      // every unit's GPU texture deleted (made again on next use); units and handles stay
    void ContextLost(void);                                           // every unit forgets its GPU objects, without OpenGL calls
    void SetTextureGenerationOption(TextureGenerationOption option);  // for textures made from now on
    TextureGenerationOption GetTextureGenerationOption(void) const;

    // Setters by handle; see the header comment of each about an invalid handle.
    KXRESULT SetTextureFilterType(Handle h, Unit::FILTERTYPE filter);                                                        // KXERR for an invalid handle
    KXRESULT SetTextureEffectType(Handle h, Unit::EFFECTTYPE effect);                                                        // always KXOK
    KXRESULT SetRandomNoiseLevel(Handle h, double level);                                                                    // always KXOK
    KXRESULT SetDontSave(Handle h, KXBOOL dontSave);                                                                         // KXERR for an invalid handle
    KXRESULT SetTextureFileName(Handle h, const KxWString &fn);                                                              // KXERR for an invalid handle
    KXRESULT SetTextureFileData(Handle h, DATA_FORMAT format, int w, int h2, long long nByte, const unsigned char bytes[]);  // KXERR only for an invalid handle
    KXRESULT SetTextureFileData(Handle h, DATA_FORMAT format, int w, int h2, KxConstArrayMask<unsigned char> bytes);

    // Getters by handle. The first three answer for any handle; the rest need a live unit.
    KxString GetLabel(Handle h) const;                                 // "" for an invalid handle
    Unit::FILTERTYPE GetTextureFilterType(Handle h) const;             // FILTER_NEAREST for an invalid handle
    Unit::EFFECTTYPE GetTextureEffectType(Handle h) const;             // EFFECT_NONE for an invalid handle
    DATA_FORMAT GetTextureFormat(Handle h) const;                      // live unit only
    double GetRandomNoiseLevel(Handle h) const;                        // live unit only
    KxWString GetTextureFileName(Handle h) const;                      // live unit only
    const KxArray<unsigned char> &GetTextureFileData(Handle h) const;  // live unit only
    std::pair<int, int> GetTextureSize(Handle h) const;                // a raw RGBA unit's size, else (0, 0); live unit only

    static DATA_FORMAT GetFormatFromString(const char *word);    // "png", ".png", "rawrgba", "rawz" in any case; else unknown
    static const char *GetStringFromFormat(DATA_FORMAT format);  // "rawrgba", ".png", "rawz", else "unknown"

    // TEXMAN lines of a field file.
    void ClearLoadingInfo(void);                                                                // forgets the block being read
    void BeginLoadTexMan(void);                                                                 // before the first line of a file
    void EndLoadTexMan(void);                                                                   // after the last line; a block left open is dropped
    KXRESULT LoadTexManOneLine(const KxString &line, long long nWord, const KxString words[]);  // KXERR after reporting the line
    KXRESULT Save(KxTextOutputStream &out) const;                                               // one block per live unit that may be saved

    // The GPU side. Every call needs the current OpenGL context.
    static ActualTexture *Alloc(void);           // a new texture name, no image; null when none can be had
    static void Delete(ActualTexture *texture);  // deletes its OpenGL objects (while a context is current) and the record
    static KXRESULT TransferRGBABitmap(ActualTexture *texture, int w, int h, const unsigned char rgba[]);  // rows top first
    static KXRESULT CreateDepthMapRenderTarget(ActualTexture *texture, int w, int h);                      // KXERR: the frame buffer is not complete
    static KXBOOL IsTextureReady(const ActualTexture *texture);                                            // not null
    void Unbind(int textureUnit) const;  // texture 0 on GL_TEXTURE0 + unit (0 to 9; else the active one), which stays active

private:
    Unit *GetLiveUnit(Handle h);
    const Unit *GetLiveUnit(Handle h) const;
    template <class Fill>
    Handle AddUnit(const KxString &label, Fill fill);  // steps shared by every add
    void ForgetLabelOf(Handle h, const Unit &unit);    // drops the label's entry when it names h
    void CreateUnitFromLoadingInfo(void);              // ENDTEXTURE
    void ForgetLoadedBlock(void);

    UnitStore unitList;                              // units never move; a deleted slot is reused first
    KxDictionary<KxString, Handle> labelDictionary;  // label of every live unit, case-sensitive
    TextureGenerationOption textureGenerationOption;
    uint64_t labelGeneratorState;  // MakeUniqueLabel's own generator (NextLabelDraw), fixed seed

    // The TEXMAN block being read.
    int texManState;                  // 0 command lines, 1 data lines
    KxString loadingFileName;         // UTF-8
    DATA_FORMAT loadingFormat;        // kept from block to block
    int loadingWidth, loadingHeight;  // TEXTURERESOLUTION
    double loadingNoiseLevel;         // kept from block to block
    KxString loadingLabel;
    KxArray<unsigned char> loadingData;  // decoded so far
    long loadingDataLinesLeft;           // data lines still to come
    KxBase64Decoder loadingDecoder;
    int loadingFilter;  // FILTERTYPE
    int loadingEffect;  // EFFECTTYPE
};

#endif
