object Form1: TForm
  Left = 0
  Top = 0
  Caption = 'Lists'
  ClientHeight = 160
  ClientWidth = 240
  object ListBox1: TListBox
    Left = 10
    Top = 10
    Width = 100
    Height = 100
    Items.Strings = (
      'Item 0'
      'Item 1'
      'Item 2'
      'Item 3'
      'Item 4'
      'Item 5'
      'Item 6'
      'Item 7'
      'Item 8'
      'Item 9'
      'Item 10'
      'Item 11'
      'Item 12'
      'Item 13'
      'Item 14'
      'Item 15'
      'Item 16'
      'Item 17'
      'Item 18'
      'Item 19'
      'Item 20'
      'Item 21'
      'Item 22'
      'Item 23'
      'Item 24'
      'Item 25'
      'Item 26'
      'Item 27'
      'Item 28'
      'Item 29')
  end
  object ComboBox1: TComboBox
    Left = 120
    Top = 130
    Width = 100
    Height = 21
    Style = csDropDownList
    Items.Strings = (
      'Red'
      'Green'
      'Blue'
      'Cyan'
      'Magenta')
  end
end
