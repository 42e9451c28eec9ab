object Form1: TForm
  Left = 0
  Top = 0
  Width = 240
  Height = 200
  object PageControl1: TPageControl
    Left = 0
    Top = 0
    Width = 120
    Height = 100
    ActivePage = TabSheet2
    object TabSheet1: TTabSheet
      Caption = '&General'
    end
    object TabSheet2: TTabSheet
      Caption = 'Advanced'
      object Panel1: TPanel
        Left = 4
        Top = 4
        Width = 50
        Height = 20
      end
    end
  end
  object Splitter1: TSplitter
    Left = 120
    Top = 0
    Width = 3
    Height = 100
    Beveled = True
    MinSize = 10
  end
  object ScrollBox1: TScrollBox
    Left = 124
    Top = 0
    Width = 100
    Height = 80
    object Panel2: TPanel
      Left = 10
      Top = 120
      Width = 150
      Height = 30
    end
  end
  object TreeView1: TTreeView
    Left = 0
    Top = 104
    Width = 200
    Height = 90
    Items.Text = 'Fruits'#10#9'Apple'#10#9#9'Green'#10'Nuts'#10
    ShowRoot = False
  end
end
