#pragma once
// Reads the one layout .NET, Mono and our writer give the record files straight into
// the records, without the general reader's document or a copy of each text: header,
// libraries, the record (or the `List<T>` class, its array, then its records in the
// list's order), each member typed and an Int32, Boolean, Single, Double or text.
// Anything else, and anything that would need mending (a null text, a forward reference,
// a duplicate id, damage), makes it give up and hand the file to the general reader.

#include <string_view>
#include <vector>

class DirectReader {
public:
    // For the five record classes. False: the file is left to the general reader, and
    // whatever was read into the record or list is to be thrown away.
    template <class R>
    static bool ReadRecord(std::string_view bytes, R& record);
    template <class R>
    static bool ReadList(std::string_view bytes, std::vector<R>& list);
};
