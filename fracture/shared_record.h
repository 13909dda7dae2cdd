#pragma once
// Option records of the fracture components are shared by reference: the
// component, the fragment template it builds and every fragment cloned from it
// hold the same record, so a change to one is seen by all of them.
//
// In content a shared record is authored as an object of its fields (or null
// for a record with the defaults); each authored field makes a record of its
// own. Instantiate shares the original's record instead of copying it.
//
//   FRACTURE_SHARED_RECORD(TriggerOptions);   // after RIDGEFIRE_STRUCT(TriggerOptions, ...)

#include <memory>

#include "platform/reflection.h"

template <class T>
struct SharedRecordCodec {
    static void Read(const engine::Json& value, std::shared_ptr<T>& out,
                     engine::LoadContext& context) {
        auto record = std::make_shared<T>();
        if (!value.is_null()) engine::FieldCodec<T>::Read(value, *record, context);
        out = std::move(record);
    }
    static void Copy(std::shared_ptr<T>& to, const std::shared_ptr<T>& from,
                     const engine::CloneContext&) {
        to = from;
    }
};

/// Gives std::shared_ptr<TYPE> fields the shared-record codec (instead of the
/// resource-path codec of other shared pointers). Use at global scope.
#define FRACTURE_SHARED_RECORD(TYPE) \
    template <>                      \
    struct engine::FieldCodec<std::shared_ptr<TYPE>> : SharedRecordCodec<TYPE> {}
