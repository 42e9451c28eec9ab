object MainForm: TMainForm
  Left = 0
  Caption = 'unterminated
end
