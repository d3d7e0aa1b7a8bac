/*
 * Gives the record-read maker interface a single compiled home for its virtual destructor.
 */
#include <havrel/QexIPLMRecordReadAdapterImplExposed.h>

QexIPLMRecordReadAdapterImplExposed::~QexIPLMRecordReadAdapterImplExposed() = default;
