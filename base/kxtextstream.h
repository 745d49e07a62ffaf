#ifndef KX_BASE_KXTEXTSTREAM_H
#define KX_BASE_KXTEXTSTREAM_H

// Base of the line-oriented text streams (KxTextInputStream, KxTextOutputStream), so that
// readers and writers of the system's text formats work alike on an open file and on text
// held in memory. The streams never open or close files: the caller owns an open file and
// keeps it open while a stream uses it. A stream is used by one thread at a time.
class KxTextStream {
public:
    virtual ~KxTextStream() = default;
};

#endif
