object PlainForm: TPlainForm
  Caption = 'Plain'
  ClientHeight = 60
  ClientWidth = 120
  object Button: TZAQButton
    Left = 10
    Top = 10
    Width = 80
    Height = 30
    Caption = 'Only in the file'
  end
end
