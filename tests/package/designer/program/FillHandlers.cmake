# Fills in the handlers of the designed form's unit as its developer would: each tells which
# handler a click reached. Fails when the unit lacks the empty handler it should have written.
file(READ ${UNIT} text)
string(REPLACE "namespace {" "void Clicked(const char* handler, System::TObject* sender);\n\nnamespace {" text "${text}")
foreach(handler HelloButtonClick ByeButtonClick)
  set(empty "void THelloForm::${handler}([[maybe_unused]] System::TObject* Sender) {}")
  string(FIND "${text}" "${empty}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${UNIT} has no empty handler ${handler}")
  endif()
  string(REPLACE "${empty}" "void THelloForm::${handler}(System::TObject* Sender) { Clicked(\"${handler}\", Sender); }"
    text "${text}")
endforeach()
file(WRITE ${UNIT} "${text}")
