object Form1: TForm
  Left = 0
  Top = 0
  Width = 260
  Height = 210
  Caption = 'Controls'
  object NameLabel: TLabel
    Left = 8
    Top = 12
    Width = 40
    Height = 13
    Caption = '&Name:'
    FocusControl = NameEdit
  end
  object NameEdit: TEdit
    Left = 60
    Top = 8
    Width = 150
    Height = 21
    Hint = 'Your name'
    MaxLength = 16
    TabOrder = 0
    Text = 'secret text'
  end
  object Subscribe: TCheckBox
    Left = 8
    Top = 40
    Width = 150
    Height = 17
    AllowGrayed = True
    Caption = '&Subscribe'
    TabOrder = 1
  end
  object Options: TPanel
    Left = 8
    Top = 70
    Width = 200
    Height = 60
    Caption = 'Options'
    object Inside: TLabel
      Left = 8
      Top = 8
      Width = 60
      Height = 13
      Caption = 'Inside'
    end
  end
  object PinEdit: TEdit
    Left = 8
    Top = 140
    Width = 100
    Height = 21
    Hint = 'PIN'
    PasswordChar = '*'
    TabOrder = 2
    Text = '1234'
  end
  object CodeEdit: TEdit
    Left = 8
    Top = 170
    Width = 100
    Height = 21
    Hint = 'Code'
    ReadOnly = True
    TabOrder = 3
    Text = 'fixed'
  end
end
